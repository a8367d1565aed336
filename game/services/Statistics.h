#pragma once

#include "game/app/GameComponent.h"
#include "game/services/StatisticsListener.h"

#include <mutex>
#include <vector>

namespace Kest {

// The game component through which the whole game reports analytics events:
// each event operation is handed, under the component's lock, to every
// registered listener in registration order. Found by type on the game root
// (GetStatistics).
class Statistics : public GameComponent {
    KEST_METAINFO(Statistics, GameComponent)
public:
    Statistics();
    ~Statistics() override;

    // Null and listeners already present are ignored. Safe from inside a
    // fan-out: a listener added there is reached by the same fan-out, one
    // removed there is skipped.
    void AddListener(StatisticsListener* listener);
    void RemoveListener(StatisticsListener* listener);
    int32_t GetListenerCount() const;

#define KEST_STATISTICS_COMPONENT_OPERATION(Key, Number, Operation, ComponentOperation, Params, Args) \
    void ComponentOperation Params;
    KEST_STATISTICS_EVENTS(KEST_STATISTICS_COMPONENT_OPERATION)
#undef KEST_STATISTICS_COMPONENT_OPERATION

private:
    template<class Call>
    void FanOut(const Call& call);

    // Recursive: a listener may raise another event, or add and remove
    // listeners, from inside a fan-out.
    mutable std::recursive_mutex m_mutex;
    // A listener removed while a fan-out runs leaves a null entry, compacted
    // out when the outermost fan-out ends.
    std::vector<StatisticsListener*> m_listeners;
    int32_t m_iterationDepth { 0 };
    int32_t m_listenerCount { 0 };
};

// The statistics component of the process's game, or null when there is no
// game or it has none.
Statistics* GetStatistics();

}
