#include "platform/uwp/Win10TimeSystem.h"

#include "engine/io/PlatformUtils.h"

#include <ctime>

namespace Kest {

namespace {

void FillDateTime(const struct tm& calendar, long nanoseconds, DateTime& out)
{
    out.year = static_cast<int16_t>(calendar.tm_year + 1900);
    out.month = static_cast<uint8_t>(calendar.tm_mon + 1);
    out.day = static_cast<uint8_t>(calendar.tm_mday);
    out.dayOfWeek = static_cast<uint8_t>(calendar.tm_wday);
    out.hour = static_cast<uint8_t>(calendar.tm_hour);
    out.minute = static_cast<uint8_t>(calendar.tm_min);
    // A leap second reads as the last ordinary second, as the system calendar gives it.
    out.second = static_cast<uint8_t>(calendar.tm_sec > 59 ? 59 : calendar.tm_sec);
    out.milliseconds = static_cast<int16_t>(nanoseconds / 1000000);
}

}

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

void Win10TimeSystem::GetLocalTime(DateTime& out)
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm calendar {};
    if (localtime_r(&now.tv_sec, &calendar))
        FillDateTime(calendar, now.tv_nsec, out);
}

void Win10TimeSystem::GetUtcTime(DateTime& out)
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm calendar {};
    if (gmtime_r(&now.tv_sec, &calendar))
        FillDateTime(calendar, now.tv_nsec, out);
}

int64_t Win10TimeSystem::GetUnixTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

uint64_t Win10TimeSystem::GetTicks()
{
    if (!m_hasCounter)
        return static_cast<uint64_t>(GetMilliseconds());
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

}
