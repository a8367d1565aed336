#include "platform/uwp/Win10TimeSystem.h"

#include "engine/core/MonotonicClock.h"
#include "engine/io/PlatformUtils.h"
#include "engine/time/TimeZone.h"

#include <ctime>

namespace Kest {

Win10TimeSystem::Win10TimeSystem()
{
    struct timespec resolution {};
    m_hasCounter = clock_getres(CLOCK_MONOTONIC, &resolution) == 0;
    m_frequency = m_hasCounter ? 1000000000 : 1000;
}

int64_t Win10TimeSystem::GetMilliseconds()
{
    return GetMonotonicMs();
}

// The calendar readings come from the engine's wall clock and time zone, so
// that a test that replaces them sees the same date here.
void Win10TimeSystem::GetLocalTime(DateTime& out)
{
    out = TimeZone::Get().GetLocalTime(GetUnixTimeMs());
}

void Win10TimeSystem::GetUtcTime(DateTime& out)
{
    out = DateTime::FromUnixMs(GetUnixTimeMs());
}

int64_t Win10TimeSystem::GetUnixTime()
{
    const int64_t ms = GetUnixTimeMs();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

uint64_t Win10TimeSystem::GetTicks()
{
    if (!m_hasCounter)
        return static_cast<uint64_t>(GetMilliseconds());
    return static_cast<uint64_t>(MonotonicClock::Now());
}

}
