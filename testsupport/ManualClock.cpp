#include "testsupport/ManualClock.h"

#include "engine/core/Clock.h"

namespace Kest::Testing {

ManualClock::ManualClock(int64_t startMs)
    : m_now(startMs)
{
    SetMonotonicClockOverride([this] { return m_now.load(); });
}

ManualClock::~ManualClock()
{
    SetMonotonicClockOverride({});
}

}
