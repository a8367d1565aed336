#include "game/services/Statistics.h"

#include "game/app/Game.h"

#include <algorithm>

namespace Kest {

Statistics::Statistics() = default;

Statistics::~Statistics() = default;

void Statistics::AddListener(StatisticsListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
    ++m_listenerCount;
}

void Statistics::RemoveListener(StatisticsListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto found = listener ? std::find(m_listeners.begin(), m_listeners.end(), listener) : m_listeners.end();
    if (found == m_listeners.end())
        return;
    if (m_iterationDepth > 0)
        *found = nullptr;
    else
        m_listeners.erase(found);
    --m_listenerCount;
}

int32_t Statistics::GetListenerCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_listenerCount;
}

template<class Call>
void Statistics::FanOut(const Call& call)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ++m_iterationDepth;
    // Indexes, not iterators: a listener may append to the list while it is called,
    // and the size is read again on every step so that one is reached as well.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (StatisticsListener* listener = m_listeners[i])
            call(*listener);
    }
    if (--m_iterationDepth == 0)
        std::erase(m_listeners, nullptr);
}

#define KEST_STATISTICS_COMPONENT_OPERATION(Key, Number, Operation, ComponentOperation, Params, Args) \
    void Statistics::ComponentOperation Params                                                         \
    {                                                                                                  \
        FanOut([&](StatisticsListener& listener) { listener.Operation Args; });                        \
    }
KEST_STATISTICS_EVENTS(KEST_STATISTICS_COMPONENT_OPERATION)
#undef KEST_STATISTICS_COMPONENT_OPERATION

Statistics* GetStatistics()
{
    Game* game = Game::GetInstance();
    return game ? game->GetComponent<Statistics>() : nullptr;
}

}
