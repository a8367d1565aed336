#include "platform/uwp/NetworkRequestCallback.h"

#include "engine/app/GameAppBase.h"
#include "engine/core/EventBus.h"
#include "engine/text/CharUtils.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace Kest {

namespace {

// Callbacks are created on whichever thread starts a request and report on
// the main thread, so the registry takes a lock. At exit it deletes the
// callbacks that never reported (their requests were dropped).
class CallbackRegistry {
public:
    ~CallbackRegistry()
    {
        for (NetworkRequestCallback* callback : m_live)
            DeleteCallback(callback);
    }
    void Enter(NetworkRequestCallback* callback)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_live.insert(callback);
    }
    void Leave(NetworkRequestCallback* callback)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_live.erase(callback);
    }
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_live.size();
    }
    static void DeleteCallback(NetworkRequestCallback* callback);

private:
    mutable std::mutex m_mutex;
    std::unordered_set<NetworkRequestCallback*> m_live;
};

CallbackRegistry& Registry()
{
    static CallbackRegistry registry;
    return registry;
}

void Post(const char* name, HttpResponse* response)
{
    GameAppBase* application = GameAppBase::Instance();
    EventBus* bus = application ? application->GetEventBus() : nullptr;
    if (!bus) {
        delete response;
        return;
    }
    bus->Post(name, response);
}

bool StartsWithNoCase(const StringT<char>& text, const char* prefix)
{
    const int32_t length = static_cast<int32_t>(std::strlen(prefix));
    if (text.size() < length)
        return false;
    for (int32_t i = 0; i < length; ++i)
        if (ToLower(text[i]) != prefix[i])
            return false;
    return true;
}

}

HttpResponse::HttpResponse(void* senderObject, void* requestData, int32_t statusCode)
    : sender(senderObject)
    , userData(requestData)
    , status(statusCode)
{
}

NetworkRequestCallback::NetworkRequestCallback(void* sender, void* userData)
    : m_sender(sender)
    , m_userData(userData)
{
}

NetworkRequestCallback* NetworkRequestCallback::Create(void* sender, void* userData)
{
    auto* callback = new NetworkRequestCallback(sender, userData);
    Registry().Enter(callback);
    return callback;
}

size_t NetworkRequestCallback::GetLiveCount()
{
    return Registry().Count();
}

void CallbackRegistry::DeleteCallback(NetworkRequestCallback* callback)
{
    delete static_cast<NetworkServiceCallback*>(callback);
}

void NetworkRequestCallback::OnResponse(const NetworkServiceResponse& response)
{
    auto* event = new HttpResponse(m_sender, m_userData, response.status);
    const int32_t size = static_cast<int32_t>(response.body.size());
    if (size > 0) {
        event->body.SetSize(size);
        std::memcpy(event->body.Data(), response.body.data(), response.body.size());
    }
    Post(EventHttpResponse, event);
    Finish();
}

void NetworkRequestCallback::OnFailed()
{
    Post(EventHttpFailed, new HttpResponse(m_sender, m_userData, -1));
    Finish();
}

void NetworkRequestCallback::Finish()
{
    Registry().Leave(this);
    delete this;
}

void PostHttpFailed(void* sender, void* userData)
{
    Post(EventHttpFailed, new HttpResponse(sender, userData, -1));
}

int32_t GetHttpMethodCode(const StringT<char>& method)
{
    static const char* const Names[] = { "GET", "POST", "PUT", "DELETE" };
    for (int32_t code = 0; code < 4; ++code)
        if (method == Names[code])
            return code;
    return 0;
}

StringT<char> BuildSecureUrl(const StringT<char>& base, const StringT<char>& path)
{
    StringT<char> url = base + "/" + path;
    if (StartsWithNoCase(url, "http://"))
        url = "https://" + url.Substring(7, url.size() - 7);
    if (StartsWithNoCase(url, "https://"))
        return url;
    return "https://" + url;
}

}
