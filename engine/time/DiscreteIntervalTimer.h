#pragma once

#include "engine/time/IntervalTimer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Kest {

// A budget counted in fixed intervals by a ticker thread of its own, so that the
// worker checks it with one atomic read per item instead of a clock query.
// Restart(4) on a 5 ms timer gives a budget of about 20 ms.
class DiscreteIntervalTimer : public IntervalTimer {
public:
    // Starts the ticker thread; a thread that cannot start raises std::system_error.
    explicit DiscreteIntervalTimer(int64_t intervalMs);
    // Wakes and stops the ticker and waits for it to end. Must not run on the ticker.
    ~DiscreteIntervalTimer() override;
    DiscreteIntervalTimer(const DiscreteIntervalTimer&) = delete;
    DiscreteIntervalTimer& operator=(const DiscreteIntervalTimer&) = delete;

    // True once the ticks counted since the last restart reach the threshold
    // (at once after construction, whose threshold is 0).
    bool IsElapsed() const override;

    // Sets the threshold and discards the ticks counted so far. The ticker's
    // phase is kept, so the first tick may come in less than one interval.
    void Restart(uint32_t threshold);

    uint32_t GetTickCount() const { return m_ticks.load(); }

private:
    void RunTicker(int64_t intervalMs);

    std::atomic<uint32_t> m_ticks { 0 };
    std::atomic<uint32_t> m_threshold { 0 };
    std::atomic<bool> m_stop { false };
    // Only for waking the ticker early at destruction; ticks need no lock.
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    // Declared last so the counters exist before the thread starts using them.
    std::thread m_ticker;
};

}
