#pragma once

#include <cstdint>
#include <functional>

namespace Kest {

// Milliseconds from an arbitrary start, never going back.
int64_t GetMonotonicMs();

// Replaces the monotonic clock for the whole process (tests drive time with it);
// an empty function restores the system clock.
void SetMonotonicClockOverride(std::function<int64_t()> clock);

// Milliseconds since 1970-01-01 UTC.
int64_t GetUnixTimeMs();

// Blocks for at least ms milliseconds; 0 or less returns at once.
void SleepMs(int64_t ms);

}
