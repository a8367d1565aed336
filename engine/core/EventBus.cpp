#include "engine/core/EventBus.h"

#include "engine/core/EventUserData.h"
#include "engine/core/ForegroundLoop.h"

#include <utility>

namespace Kest {

EventBus::EventBus(ForegroundLoop* foregroundLoop)
    : m_foregroundLoop(foregroundLoop)
{
}

EventBus::~EventBus()
{
    std::lock_guard lock(m_mutex);
    m_self.reset();
    m_lists.clear();
}

void EventBus::Subscribe(EventListener* listener, const StringT<char>& name)
{
    if (!listener)
        return;
    std::lock_guard lock(m_mutex);
    auto& list = m_lists[name];
    if (!list)
        list = std::make_unique<ListenerList>();
    if (list->Contains(listener))
        return;
    // Tokens of a bus that has since been destroyed are inert; drop them.
    std::erase_if(listener->m_eventTokens, [](const auto& token) { return !token || token->IsDetached(); });
    listener->m_eventTokens.push_back(list->AddListener(listener));
}

void EventBus::Unsubscribe(EventListener* listener)
{
    std::lock_guard lock(m_mutex);
    if (!listener)
        return;
    // Moved out first: a token's destruction reaches back into its list, and
    // the listener's vector must not change under the loop that empties it.
    auto tokens = std::move(listener->m_eventTokens);
    listener->m_eventTokens.clear();
    tokens.clear();
}

void EventBus::Post(const StringT<char>& name, EventUserData* data)
{
    std::unique_ptr<EventUserData> payload(data);
    if (!m_foregroundLoop)
        return;
    std::weak_ptr<EventBus> bus = m_self;
    m_foregroundLoop->Post([bus = std::move(bus), name = StringT<char>(name), payload = std::move(payload)]() mutable {
        if (auto alive = bus.lock())
            alive->Deliver(name, payload.release());
    });
}

void EventBus::Deliver(const StringT<char>& name, EventUserData* data)
{
    std::lock_guard lock(m_mutex);
    std::unique_ptr<EventUserData> payload(data);
    auto it = m_lists.find(name);
    if (it != m_lists.end())
        it->second->Notify([&](EventListener& listener) { listener.OnEvent(name, payload.get()); });
}

size_t EventBus::GetListenerCount(const StringT<char>& name) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_lists.find(name);
    return it == m_lists.end() ? 0 : it->second->GetCount();
}

}
