#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/EventListener.h"
#include "engine/text/StringT.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Kest {

class EventUserData;
class ForegroundLoop;

// Subsystems that do not know each other exchange notifications by name. Any
// thread may post; delivery is always a task of the main-thread queue, never
// inside the posting call, in posting order. The application owns one bus.
class EventBus {
public:
    // The loop is not owned and must outlive every Post.
    explicit EventBus(ForegroundLoop* foregroundLoop);
    // Ends every subscription (listeners' tokens become inert). Deliveries still
    // queued afterwards find the bus gone and only free their payloads.
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Subscribes the listener to the name once; subscribing again changes nothing.
    void Subscribe(EventListener* listener, const StringT<char>& name);
    // Ends every subscription of the listener. Null is ignored.
    void Unsubscribe(EventListener* listener);

    // Queues one delivery of the name. The bus owns data (may be null) from
    // here on and deletes it after delivery, also when nobody listens.
    void Post(const StringT<char>& name, EventUserData* data = nullptr);

    // Listeners subscribed to the name (0 for an unknown name).
    size_t GetListenerCount(const StringT<char>& name) const;

private:
    using ListenerList = AutoListenerList<EventListener>;

    // One name with its listeners. A queued delivery holds its channel weakly
    // and with it the name, so posting copies no text and the task stays
    // small enough for the queue's inline storage: no heap block per event.
    // Channels go with the bus, so a delivery that runs after the bus is gone
    // finds nothing and only frees its payload.
    struct Channel {
        Channel(EventBus* owner, const StringT<char>& channelName) : bus(owner), name(channelName) {}

        EventBus* bus { nullptr };
        StringT<char> name;
        ListenerList listeners;
    };

    // The channel of the name, made on first use. Under the lock.
    std::shared_ptr<Channel>& ChannelOf(const StringT<char>& name);
    void Deliver(Channel& channel, EventUserData* data);

    // Recursive: listeners run under it and may subscribe, unsubscribe or post.
    mutable std::recursive_mutex m_mutex;
    // Entries stay once made, even when their list empties.
    std::unordered_map<StringT<char>, std::shared_ptr<Channel>> m_lists;
    ForegroundLoop* m_foregroundLoop { nullptr };
};

}
