#include "engine/time/TimeSystem.h"

#include <atomic>

namespace Kest {

namespace {
// Written by constructors and destructors on the main thread during start-up and
// shut-down; atomic so that a worker reading the clock meanwhile sees a whole pointer.
std::atomic<TimeSystem*> g_installed { nullptr };
}

TimeSystem::TimeSystem()
{
    TimeSystem* expected = nullptr;
    g_installed.compare_exchange_strong(expected, this);
}

TimeSystem::~TimeSystem()
{
    TimeSystem* expected = this;
    g_installed.compare_exchange_strong(expected, nullptr);
}

TimeSystem& TimeSystem::Get()
{
    if (TimeSystem* installed = g_installed.load())
        return *installed;
    static NullTimeSystem fallback { NotInstalled {} };
    return fallback;
}

bool TimeSystem::IsInstalled(const TimeSystem* system)
{
    return system && g_installed.load() == system;
}

int64_t GetTimeSystemMilliseconds()
{
    return TimeSystem::Get().GetMilliseconds();
}

void GetLocalDateTime(DateTime& out)
{
    TimeSystem::Get().GetLocalTime(out);
}

uint64_t GetTimeSystemTicks()
{
    return TimeSystem::Get().GetTicks();
}

uint64_t GetTimeSystemTicksPerSecond()
{
    return TimeSystem::Get().GetTicksPerSecond();
}

}
