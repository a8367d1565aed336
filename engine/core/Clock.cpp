#include "engine/core/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Kest {

namespace {

std::mutex g_clockMutex;
std::function<int64_t()> g_clockOverride;
std::function<int64_t()> g_wallClockOverride;

// The override's reading when one is set, else the system clock's milliseconds.
template <typename SystemClock>
int64_t ReadMs(const std::function<int64_t()>& override)
{
    {
        std::lock_guard lock(g_clockMutex);
        if (override)
            return override();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(SystemClock::now().time_since_epoch()).count();
}

}

int64_t GetMonotonicMs()
{
    return ReadMs<std::chrono::steady_clock>(g_clockOverride);
}

void SetMonotonicClockOverride(std::function<int64_t()> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clockOverride = std::move(clock);
}

bool IsMonotonicClockOverridden()
{
    std::lock_guard lock(g_clockMutex);
    return static_cast<bool>(g_clockOverride);
}

int64_t GetUnixTimeMs()
{
    return ReadMs<std::chrono::system_clock>(g_wallClockOverride);
}

void SetWallClockOverride(std::function<int64_t()> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_wallClockOverride = std::move(clock);
}

void SleepMs(int64_t ms)
{
    if (ms <= 0)
        return;
    using namespace std::chrono;
    auto now = steady_clock::now();
    // The deadline saturates instead of overflowing for huge counts.
    auto room = duration_cast<milliseconds>(steady_clock::time_point::max() - now).count();
    auto deadline = ms >= room ? steady_clock::time_point::max() : now + milliseconds(ms);
    std::this_thread::sleep_until(deadline);
}

}
