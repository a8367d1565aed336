#include "engine/time/DiscreteIntervalTimer.h"

#include <chrono>
#include <limits>

namespace Kest {

DiscreteIntervalTimer::DiscreteIntervalTimer(int64_t intervalMs)
    : m_ticker([this, intervalMs] { RunTicker(intervalMs); })
{
}

DiscreteIntervalTimer::~DiscreteIntervalTimer()
{
    {
        std::lock_guard lock(m_wakeMutex);
        m_stop.store(true);
    }
    m_wake.notify_all();
    if (m_ticker.joinable())
        m_ticker.join();
}

bool DiscreteIntervalTimer::IsElapsed() const
{
    return m_ticks.load() >= m_threshold.load();
}

void DiscreteIntervalTimer::Restart(uint32_t threshold)
{
    m_threshold.store(threshold);
    m_ticks.store(0);
}

void DiscreteIntervalTimer::RunTicker(int64_t intervalMs)
{
    using Clock = std::chrono::steady_clock;
    constexpr int64_t maxNs = std::numeric_limits<int64_t>::max();
    while (!m_stop.load()) {
        const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
            Clock::now().time_since_epoch()).count();
        // The deadline saturates: a huge interval means "never", not a wrap into the past.
        int64_t stepNs = 0;
        int64_t deadlineNs = 0;
        if (__builtin_mul_overflow(intervalMs, int64_t { 1000000 }, &stepNs)
            || __builtin_add_overflow(nowNs, stepNs, &deadlineNs))
            deadlineNs = maxNs;
        // Waiting on the condition instead of sleeping lets the destructor end
        // the wait at once instead of blocking for up to a whole interval.
        std::unique_lock lock(m_wakeMutex);
        if (m_wake.wait_until(lock, Clock::time_point(std::chrono::nanoseconds(deadlineNs)),
                              [this] { return m_stop.load(); }))
            return;
        lock.unlock();
        m_ticks.fetch_add(1);
    }
}

}
