#pragma once

#include "engine/time/TimeSystem.h"

#include <cstdint>

namespace Kest {

// The platform's time system: the engine millisecond clock, the calendar time
// of the engine's wall clock in UTC and in the current time zone, UNIX seconds
// and the engine's nanosecond clock as its counter. The platform layer makes
// one at start-up, which installs it for the whole run.
class Win10TimeSystem : public TimeSystem {
    KEST_METAINFO(Win10TimeSystem, TimeSystem)
public:
    Win10TimeSystem();

    // The engine's monotonic millisecond clock (which tests can drive).
    int64_t GetMilliseconds() override;
    void GetLocalTime(DateTime& out) override;
    void GetUtcTime(DateTime& out) override;
    // Seconds since 1970-01-01 00:00:00 UTC; callable without an instance.
    static int64_t GetUnixTime();
    // The monotonic counter in its own units, and their number per second.
    uint64_t GetTicks() override;
    uint64_t GetTicksPerSecond() override { return static_cast<uint64_t>(m_frequency); }

    bool HasCounter() const { return m_hasCounter; }

protected:
    int64_t QueryUnixTime() override { return GetUnixTime(); }

private:
    bool m_hasCounter { false };
    // Counter units per second; 1000 without a counter, when the ticks are milliseconds.
    int64_t m_frequency { 1000 };
};

}
