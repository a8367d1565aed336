#pragma once

#include "engine/time/TimeSystem.h"
#include "engine/time/TimeZone.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Kest::Testing {

// The time system of a test: every reading follows one instant that only the
// test moves. While it exists it is the installed time system, its zone is the
// current time zone, and the engine's millisecond clock, nanosecond clock and
// wall clock read the same instant, so code that reads time any of these ways
// sees one consistent time. It takes the place of ManualClock; use one or the other.
class FakeTimeSystem : public TimeSystem {
    KEST_METAINFO(FakeTimeSystem, TimeSystem)
public:
    // 2024-01-02 03:04:05.000 UTC: a Tuesday, every calendar field different.
    static constexpr int64_t DefaultUnixMs = 1704164645000;
    // The monotonic readings start here, as ManualClock's do.
    static constexpr int64_t StartMonotonicMs = 1000;

    // UTC unless a zone is given. A test fails if another time system is
    // installed already.
    explicit FakeTimeSystem(int64_t unixMs = DefaultUnixMs, std::unique_ptr<TimeZone> zone = nullptr);
    ~FakeTimeSystem() override;

    // Moves the one instant; every reading moves with it, the monotonic ones
    // too, so setting an earlier instant makes them go back.
    void SetUnixTimeMs(int64_t unixMs) { m_unixMs.store(unixMs); }
    void Advance(int64_t ms) { m_unixMs.fetch_add(ms); }
    int64_t GetUnixTimeMs() const { return m_unixMs.load(); }

    void SetZone(std::unique_ptr<TimeZone> zone);
    const TimeZone& GetZone() const { return *m_zone; }

    int64_t GetMilliseconds() override;
    void GetLocalTime(DateTime& out) override;
    void GetUtcTime(DateTime& out) override;
    // Nanoseconds of the monotonic reading.
    uint64_t GetTicks() override;
    uint64_t GetTicksPerSecond() override { return 1000000000u; }

protected:
    int64_t QueryUnixTime() override;

private:
    std::atomic<int64_t> m_unixMs;
    // The instant at which the monotonic reading is 0.
    int64_t m_monotonicOrigin { 0 };
    std::unique_ptr<TimeZone> m_zone;
    const TimeZone* m_previousZone { nullptr };
    bool m_active { false };
};

}
