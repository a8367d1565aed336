#pragma once

#include "game/services/StatisticsListener.h"

#include <any>
#include <tuple>
#include <vector>

namespace Kest {
class Statistics;
}

namespace Kest::Testing {

// The arguments of one statistics event as the recorder keeps them: a tuple of
// copies, in parameter order (Type).
template<StatisticsOperation Key>
struct StatisticsArguments;

namespace Detail {
template<class F>
struct ReturnOf;
template<class R, class... A>
struct ReturnOf<R (*)(A...)> {
    using Type = R;
};
}

// Each row of the events table gives the tuple of its parameters' values.
#define KEST_STATISTICS_RECORDED_ARGUMENTS(Key, Number, Operation, ComponentOperation, Params, Args) \
    namespace Detail {                                                                                \
    inline auto Key##Arguments Params { return std::make_tuple Args; }                                \
    }                                                                                                 \
    template<>                                                                                        \
    struct StatisticsArguments<StatisticsOperation::Key> {                                            \
        using Type = Detail::ReturnOf<decltype(&Detail::Key##Arguments)>::Type;                      \
    };
KEST_STATISTICS_EVENTS(KEST_STATISTICS_RECORDED_ARGUMENTS)
#undef KEST_STATISTICS_RECORDED_ARGUMENTS

// One event that reached the recorder.
struct StatisticsRecord {
    StatisticsOperation operation {};
    const char* operationName { "" };
    std::any arguments;

    // The event's arguments; the key must be the record's own operation.
    template<StatisticsOperation Key>
    const typename StatisticsArguments<Key>::Type& Arguments() const
    {
        return std::any_cast<const typename StatisticsArguments<Key>::Type&>(arguments);
    }
};

// A statistics listener that keeps every event it receives, in order, with
// copies of all its parameters. Given a component, it registers with it for
// its lifetime, as the transporters do.
class StatisticsRecorder : public StatisticsListener {
public:
    StatisticsRecorder() = default;
    explicit StatisticsRecorder(Statistics& statistics);
    ~StatisticsRecorder() override;
    StatisticsRecorder(const StatisticsRecorder&) = delete;
    StatisticsRecorder& operator=(const StatisticsRecorder&) = delete;

    const std::vector<StatisticsRecord>& GetRecords() const { return m_records; }
    // The records of one event, in order.
    std::vector<const StatisticsRecord*> Find(StatisticsOperation operation) const;
    void Clear() { m_records.clear(); }

#define KEST_STATISTICS_RECORDING_OPERATION(Key, Number, Operation, ComponentOperation, Params, Args) \
    void Operation Params override                                                                     \
    {                                                                                                  \
        m_records.push_back({ StatisticsOperation::Key, #Operation, std::make_tuple Args });           \
    }
    KEST_STATISTICS_EVENTS(KEST_STATISTICS_RECORDING_OPERATION)
#undef KEST_STATISTICS_RECORDING_OPERATION

private:
    Statistics* m_statistics { nullptr };
    std::vector<StatisticsRecord> m_records;
};

}
