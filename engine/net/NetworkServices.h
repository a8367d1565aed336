#pragma once

#include "engine/core/AppComponent.h"
#include "engine/core/EventListener.h"
#include "engine/text/StringT.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Kest {

class EventBus;
class NetworkServiceCallback;
class Stream;

// The application's network client: performs one HTTP request at a time on
// its own worker thread, in sending order, and calls each request's callback
// back on the main thread (through the bus event "NetworkServiceHttpResponse").
class NetworkServices : public AppComponent, public EventListener {
    KEST_METAINFO(NetworkServices, AppComponent)
public:
    using HeaderMap = std::map<StringT<char>, StringT<char>>;
    static constexpr int64_t RequestTimeoutNs = 60'000'000'000;
    static constexpr char ResponseEventName[] = "NetworkServiceHttpResponse";

    // Method numbers: 0 GET, 1 POST, 2 PUT, 3 DELETE.
    enum Method : int32_t { Get = 0, Post = 1, Put = 2, Delete = 3 };

    // Completions go through the bus (the application's when null, looked up
    // at each completion; without an application they are dropped). Not owned.
    explicit NetworkServices(EventBus* bus = nullptr);
    // Stops the worker: the transfer in progress is abandoned and queued
    // requests are dropped without a call (their callbacks are not owned).
    ~NetworkServices() override;

    // Queues the request; any thread may call. The body stream (may be null)
    // is read whole here. The callback (may be null) is not owned and must
    // live until it was called.
    void Send(const StringT<char>& url, int32_t method, const HeaderMap& headers, Stream* body,
              NetworkServiceCallback* callback);

    void OnEvent(const StringT<char>& name, EventUserData* data) override;

private:
    struct Request;
    void Run();
    void Perform(Request& request);
    EventBus* Bus() const;

    EventBus* m_bus { nullptr };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Request>> m_queue;
    bool m_stopping { false };
    // Read by the transfer in progress, which ends early once it is set.
    std::atomic<bool> m_abort { false };
    std::thread m_worker;
};

}
