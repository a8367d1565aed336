#pragma once

#include <compare>
#include <cstdint>

namespace Kest {

// An instant as the platform's settings and schedules store it: 100-nanosecond
// intervals since 1601-01-01 00:00 UTC. Settings written by the game keep it
// exactly, so a reader in another process sees the same instant.
struct UniversalTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMs = 10'000;
    // 1970-01-01 00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 116'444'736'000'000'000;

    int64_t ticks { 0 };

    static constexpr UniversalTime FromUnixMs(int64_t ms) { return { UnixEpochTicks + ms * TicksPerMs }; }
    // Rounds toward the past, so an instant never moves later.
    constexpr int64_t ToUnixMs() const
    {
        const int64_t since = ticks - UnixEpochTicks;
        return since >= 0 ? since / TicksPerMs : -((-since + TicksPerMs - 1) / TicksPerMs);
    }
    constexpr UniversalTime AddSeconds(int64_t seconds) const { return { ticks + seconds * TicksPerSecond }; }

    // The system clock now, to the tick it offers.
    static UniversalTime Now();

    auto operator<=>(const UniversalTime&) const = default;
};

}
