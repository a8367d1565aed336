#pragma once

#include "engine/core/Array.h"
#include "engine/core/EventUserData.h"
#include "engine/net/NetworkServiceCallback.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// The bus events that end every request of the network services.
inline constexpr char EventHttpResponse[] = "EVENT_HTTP_RESPONSE";
inline constexpr char EventHttpFailed[] = "EVENT_HTTP_FAILED";

// The payload of both events. Listeners compare the sender with themselves
// and find their request by the user data; neither is ever dereferenced here.
class HttpResponse : public EventUserData {
public:
    HttpResponse(void* sender, void* userData, int32_t status);
    ~HttpResponse() override = default;

    void* sender { nullptr };
    void* userData { nullptr };
    // The HTTP status, or -1 for a failure.
    int32_t status { -1 };
    // The reply body (empty for a failure); headers are not carried.
    Array<uint8_t> body;
};

// The callback handed to the network services for one request: its end
// becomes one EVENT_HTTP_RESPONSE (any status, body copied) or one
// EVENT_HTTP_FAILED (-1, empty) on the application's bus, after which the
// callback destroys itself. Callbacks that never report are destroyed when
// the process ends.
class NetworkRequestCallback : public NetworkServiceCallback {
public:
    // A new callback, entered in the registry of live callbacks; any thread
    // may create one.
    static NetworkRequestCallback* Create(void* sender, void* userData);
    // Callbacks that were created and have not reported yet.
    static size_t GetLiveCount();

    void OnResponse(const NetworkServiceResponse& response) override;
    void OnFailed() override;

    void* GetSender() const { return m_sender; }
    void* GetUserData() const { return m_userData; }

private:
    NetworkRequestCallback(void* sender, void* userData);
    ~NetworkRequestCallback() override = default;
    // Leaves the registry and deletes this callback.
    void Finish();

    void* m_sender { nullptr };
    void* m_userData { nullptr };
};

// Posts EVENT_HTTP_FAILED (-1, empty body) for a request that was never sent;
// any thread may call. Without an application nothing is posted.
void PostHttpFailed(void* sender, void* userData);

// "GET" 0, "POST" 1, "PUT" 2, "DELETE" 3, compared whole and case-sensitive;
// any other name 0.
int32_t GetHttpMethodCode(const StringT<char>& method);

// base + "/" + path with a secure scheme: a leading "http://" (any case)
// becomes "https://", and a URL without "https://" (any case) at its start
// gets it in front. The rest of the URL, its query included, is data and
// stays as it is.
StringT<char> BuildSecureUrl(const StringT<char>& base, const StringT<char>& path);

}
