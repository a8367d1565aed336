#pragma once

#include <atomic>
#include <cstdint>

namespace Kest::Testing {

// Replaces the engine's millisecond clock while it exists; time moves only when
// the test says so.
class ManualClock {
public:
    explicit ManualClock(int64_t startMs = 1000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    int64_t Now() const { return m_now.load(); }
    void Set(int64_t ms) { m_now.store(ms); }
    void Advance(int64_t ms) { m_now.fetch_add(ms); }

private:
    std::atomic<int64_t> m_now;
};

}
