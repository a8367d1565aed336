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
    m_lists.clear();
}

std::shared_ptr<EventBus::Channel>& EventBus::ChannelOf(const StringT<char>& name)
{
    auto& channel = m_lists[name];
    if (!channel)
        channel = std::make_shared<Channel>(this, name);
    return channel;
}

void EventBus::Subscribe(EventListener* listener, const StringT<char>& name)
{
    if (!listener)
        return;
    std::lock_guard lock(m_mutex);
    ListenerList* list = &ChannelOf(name)->listeners;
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
    std::weak_ptr<Channel> channel;
    {
        std::lock_guard lock(m_mutex);
        channel = ChannelOf(name);
    }
    m_foregroundLoop->Post([channel = std::move(channel), payload = std::move(payload)]() mutable {
        if (auto alive = channel.lock())
            alive->bus->Deliver(*alive, payload.release());
    });
}

void EventBus::Deliver(Channel& channel, EventUserData* data)
{
    std::lock_guard lock(m_mutex);
    std::unique_ptr<EventUserData> payload(data);
    channel.listeners.Notify([&](EventListener& listener) { listener.OnEvent(channel.name, payload.get()); });
}

size_t EventBus::GetListenerCount(const StringT<char>& name) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_lists.find(name);
    return it == m_lists.end() ? 0 : it->second->listeners.GetCount();
}

}
