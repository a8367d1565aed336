#include "engine/core/MonotonicClock.h"

#include "engine/core/Clock.h"

#include <chrono>

namespace Kest {

int64_t MonotonicClock::Now()
{
    if (IsMonotonicClockOverridden())
        return GetMonotonicMs() * 1000000;
    // The same clock as the millisecond one, so readings of the two agree.
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}
