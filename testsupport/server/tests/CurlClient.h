#pragma once

// libcurl used directly, the way the game's client will use it: verification
// on, the test CA given as the trust store, every transfer bounded in time.

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <strings.h>
#include <string>
#include <vector>

namespace StandInTests {

struct Request {
    // An empty CA file means the system's trust store.
    explicit Request(std::string url, std::string caFile = {})
        : url(std::move(url))
        , caFile(std::move(caFile))
    {
    }
    Request& Method(std::string value) { method = std::move(value); return *this; }
    Request& Body(std::string value) { body = std::move(value); return *this; }
    Request& Headers(std::vector<std::string> value) { headers = std::move(value); return *this; }
    Request& TimeoutMs(long value) { timeoutMs = value; return *this; }

    std::string url;
    std::string caFile;
    std::string method { "GET" };
    std::string body;
    std::vector<std::string> headers;
    long timeoutMs { 20000 };
};

struct Transfer {
    CURLcode code { CURLE_OK };
    long status { 0 };
    std::string body;
    std::vector<std::string> headerLines;
    // Connections the transfer had to open (0 when it reused one).
    long newConnections { 0 };

    bool Ok() const { return code == CURLE_OK; }
    // The value of the last header line with that name, compared without case.
    std::string Header(const std::string& name) const
    {
        std::string value;
        for (const std::string& line : headerLines) {
            const size_t colon = line.find(':');
            if (colon != name.size() || strncasecmp(line.c_str(), name.c_str(), colon) != 0)
                continue;
            size_t start = colon + 1;
            size_t end = line.size();
            while (start < end && std::isspace(static_cast<unsigned char>(line[start])))
                ++start;
            while (end > start && std::isspace(static_cast<unsigned char>(line[end - 1])))
                --end;
            value = line.substr(start, end - start);
        }
        return value;
    }
};

// One easy handle, reused: its requests share a kept-alive connection.
class CurlClient {
public:
    CurlClient()
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
        m_curl = curl_easy_init();
    }
    ~CurlClient() { curl_easy_cleanup(m_curl); }
    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    Transfer Perform(const Request& request)
    {
        Transfer transfer;
        curl_easy_reset(m_curl);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_URL, request.url.c_str());
        if (request.method == "POST") {
            curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
        } else if (request.method != "GET") {
            curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (request.method != "GET") {
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        curl_slist* headers = nullptr;
        for (const std::string& header : request.headers)
            headers = curl_slist_append(headers, header.c_str());
        if (headers)
            curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!request.caFile.empty())
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, request.caFile.c_str());
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlClient::OnBody);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &transfer.body);
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CurlClient::OnHeader);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &transfer.headerLines);
        transfer.code = curl_easy_perform(m_curl);
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &transfer.status);
        curl_easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &transfer.newConnections);
        curl_slist_free_all(headers);
        return transfer;
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* body)
    {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* lines)
    {
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        static_cast<std::vector<std::string>*>(lines)->push_back(line);
        return size * count;
    }

    CURL* m_curl { nullptr };
};

inline Transfer Fetch(const Request& request)
{
    CurlClient client;
    return client.Perform(request);
}

}
