#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kest {

// A platform event with any number of subscribers. Subscribing answers a
// registration id that removes the handler again. Raising calls a snapshot
// of the handlers, so a handler may subscribe or unsubscribe (itself
// included) while the event is being raised; any thread may raise.
template<class... Args>
class PlatformEvent {
public:
    using Handler = std::function<void(Args...)>;

    int64_t Add(Handler handler)
    {
        if (!handler)
            return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        const int64_t id = ++m_lastId;
        m_handlers.push_back({ id, std::make_shared<Handler>(std::move(handler)) });
        return id;
    }

    void Remove(int64_t id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_handlers, [id](const Entry& entry) { return entry.id == id; });
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handlers.clear();
    }

    void Raise(Args... args) const
    {
        std::vector<Entry> handlers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            handlers = m_handlers;
        }
        for (const Entry& entry : handlers) {
            if (IsSubscribed(entry.id))
                (*entry.handler)(args...);
        }
    }

    bool IsSubscribed(int64_t id) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::any_of(m_handlers.begin(), m_handlers.end(), [id](const Entry& e) { return e.id == id; });
    }

    size_t GetCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_handlers.size();
    }

private:
    struct Entry {
        int64_t id { 0 };
        // Shared so that a snapshot keeps a handler alive while it runs even
        // when it unsubscribes itself.
        std::shared_ptr<Handler> handler;
    };

    mutable std::mutex m_mutex;
    std::vector<Entry> m_handlers;
    int64_t m_lastId { 0 };
};

}
