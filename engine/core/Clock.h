#pragma once

#include <cstdint>
#include <functional>

namespace Kest {

// Milliseconds from an arbitrary start, never going back.
int64_t GetMonotonicMs();

// Replaces the monotonic clock for the whole process (tests drive time with it);
// an empty function restores the system clock.
void SetMonotonicClockOverride(std::function<int64_t()> clock);

// True while SetMonotonicClockOverride has replaced the clock.
bool IsMonotonicClockOverridden();

// Milliseconds since 1970-01-01 UTC.
int64_t GetUnixTimeMs();

// Replaces the wall clock behind GetUnixTimeMs for the whole process (tests
// set the date with it); an empty function restores the system clock.
void SetWallClockOverride(std::function<int64_t()> clock);

// Blocks for at least ms milliseconds; 0 or less returns at once.
void SleepMs(int64_t ms);

}
