#pragma once

#include <cstdint>

namespace Kest {

// Nanoseconds from an arbitrary start, never going back: the clock of request
// deadlines, finer than the millisecond clock. While the millisecond clock is
// replaced (tests), this one follows it, so one replacement moves both.
class MonotonicClock {
public:
    static int64_t Now();
};

}
