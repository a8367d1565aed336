#include "engine/net/NetworkServices.h"

#include "engine/app/GameAppBase.h"
#include "engine/core/EventBus.h"
#include "engine/core/EventUserData.h"
#include "engine/core/Log.h"
#include "engine/io/Stream.h"
#include "engine/net/HttpSettings.h"
#include "engine/net/NetworkServiceCallback.h"

#include <curl/curl.h>

#include <atomic>

namespace Kest {

struct NetworkServices::Request {
    StringT<char> url;
    int32_t method { Get };
    HeaderMap headers;
    std::vector<uint8_t> body;
    NetworkServiceCallback* callback { nullptr };
};

namespace {

// The worker's answer, carried to the main thread by the bus.
class HttpResponseData : public EventUserData {
public:
    NetworkServiceResponse response;   // status -1: no exchange completed
    NetworkServiceCallback* callback { nullptr };
    // Every instance hears the event; only the sender dispatches it.
    const NetworkServices* owner { nullptr };
};

struct TransferState {
    NetworkServiceResponse* response { nullptr };
    const std::atomic<bool>* stopping { nullptr };
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    state->response->body.insert(state->response->body.end(), data, data + size * count);
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    std::string line(data, size * count);
    // A new status line (after a redirect or a 100 Continue) starts a new set.
    if (line.compare(0, 5, "HTTP/") == 0) {
        state->response->headers.clear();
        return size * count;
    }
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        auto trim = [](std::string text) {
            const size_t first = text.find_first_not_of(" \t\r\n");
            const size_t last = text.find_last_not_of(" \t\r\n");
            return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        };
        const std::string name = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        state->response->headers[StringT<char>(name.c_str())] = StringT<char>(value.c_str());
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* state = static_cast<TransferState*>(user);
    return state->stopping->load() ? 1 : 0;
}

}

NetworkServices::NetworkServices(EventBus* bus)
    : m_bus(bus)
{
    if (EventBus* target = Bus())
        target->Subscribe(this, ResponseEventName);
    HttpSettings::InitializeCurl();
    m_worker = std::thread([this] { Run(); });
}

NetworkServices::~NetworkServices()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        m_abort = true;
    }
    m_wake.notify_all();
    m_worker.join();
    if (EventBus* target = Bus())
        target->Unsubscribe(this);
}

EventBus* NetworkServices::Bus() const
{
    if (m_bus)
        return m_bus;
    GameAppBase* application = GameAppBase::Instance();
    return application ? application->GetEventBus() : nullptr;
}

void NetworkServices::Send(const StringT<char>& url, int32_t method, const HeaderMap& headers, Stream* body,
                           NetworkServiceCallback* callback)
{
    auto request = std::make_unique<Request>();
    request->url = url;
    request->method = method;
    request->headers = headers;
    if (body)
        request->body = body->ReadToEnd();
    request->callback = callback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void NetworkServices::Run()
{
    for (;;) {
        std::unique_ptr<Request> request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Perform(*request);
    }
}

void NetworkServices::Perform(Request& request)
{
    auto data = std::make_unique<HttpResponseData>();
    data->callback = request.callback;
    data->owner = this;
    TransferState state { &data->response, &m_abort };

    CURL* curl = curl_easy_init();
    curl_slist* headerList = nullptr;
    CURLcode result = CURLE_FAILED_INIT;
    if (curl) {
        HttpSettings::Apply(curl);
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(RequestTimeoutNs / 1'000'000));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
        for (const auto& [name, value] : request.headers)
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        // Without this libcurl adds "Expect: 100-continue" to larger bodies.
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
        static const char* const MethodNames[] = { "GET", "POST", "PUT", "DELETE" };
        const int32_t method = request.method >= 0 && request.method <= 3 ? request.method : Get;
        if (method != Get || !request.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, MethodNames[method]);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (result == CURLE_OK && status > 0) {
            data->response.status = static_cast<int32_t>(status);
        } else {
            data->response = NetworkServiceResponse();
            data->response.status = -1;
        }
        curl_slist_free_all(headerList);
        curl_easy_cleanup(curl);
    } else {
        data->response.status = -1;
    }
    if (result != CURLE_OK)
        Log("[NetworkServices]: Request failed: %s\n", curl_easy_strerror(result));

    if (EventBus* target = Bus())
        target->Post(ResponseEventName, data.release());
}

void NetworkServices::OnEvent(const StringT<char>& name, EventUserData* data)
{
    if (name != ResponseEventName || !data)
        return;
    auto* response = static_cast<HttpResponseData*>(data);
    if (response->owner != this)
        return;
    NetworkServiceCallback* callback = response->callback;
    response->callback = nullptr;
    if (!callback)
        return;
    if (response->response.status < 0)
        callback->OnFailed();
    else
        callback->OnResponse(response->response);
}

}
