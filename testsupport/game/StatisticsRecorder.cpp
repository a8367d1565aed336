#include "testsupport/game/StatisticsRecorder.h"

#include "game/services/Statistics.h"

namespace Kest::Testing {

StatisticsRecorder::StatisticsRecorder(Statistics& statistics)
    : m_statistics(&statistics)
{
    m_statistics->AddListener(this);
}

StatisticsRecorder::~StatisticsRecorder()
{
    if (m_statistics)
        m_statistics->RemoveListener(this);
}

std::vector<const StatisticsRecord*> StatisticsRecorder::Find(StatisticsOperation operation) const
{
    std::vector<const StatisticsRecord*> found;
    for (const StatisticsRecord& record : m_records) {
        if (record.operation == operation)
            found.push_back(&record);
    }
    return found;
}

}
