#include "engine/time/TimeZone.h"

#include "engine/time/SystemTimeZone.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<const TimeZone*> g_current { nullptr };

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

}

int64_t TimeZone::GetLocalDay(int64_t unixSeconds) const
{
    return FloorDiv(unixSeconds + GetUtcOffset(unixSeconds), 86400);
}

DateTime TimeZone::GetLocalTime(int64_t unixMs) const
{
    const int64_t offset = GetUtcOffset(FloorDiv(unixMs, 1000));
    return DateTime::FromUnixMs(unixMs + offset * 1000);
}

const TimeZone& TimeZone::Get()
{
    if (const TimeZone* zone = g_current.load())
        return *zone;
    static const SystemTimeZone system;
    return system;
}

const TimeZone* TimeZone::SetCurrent(const TimeZone* zone)
{
    return g_current.exchange(zone);
}

}
