#pragma once

#include "engine/core/Token.h"
#include "engine/text/StringT.h"

#include <vector>

namespace Kest {

class EventUserData;

// Receives named events from the event bus on the main thread. Destroying a
// listener ends all its subscriptions: its tokens go with it.
class EventListener {
public:
    EventListener() = default;
    virtual ~EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    // The payload (may be null) stays the bus's and is deleted after the call.
    virtual void OnEvent(const StringT<char>& name, EventUserData* data) {}

    // Number of event names this listener is subscribed to.
    size_t GetSubscriptionCount() const { return m_eventTokens.size(); }

private:
    friend class EventBus;

    // One token per subscribed name.
    std::vector<TokenPtr<EventListener>> m_eventTokens;
};

}
