#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>

namespace Kest {

// What the local clock reads at an instant: the offset from UTC in force then
// (daylight saving included) and from it the local calendar. Code that needs
// local dates asks the current zone, which is the system's own unless another
// is set (tests set fixed or recorded zones).
class TimeZone {
public:
    virtual ~TimeZone() = default;

    // Seconds east of UTC in force at the UNIX time.
    virtual int32_t GetUtcOffset(int64_t unixSeconds) const = 0;

    // Days from 1970-01-01 to the local calendar date at the UNIX time: the
    // number turns at local midnight.
    int64_t GetLocalDay(int64_t unixSeconds) const;
    // The local calendar reading of a UNIX time in milliseconds.
    DateTime GetLocalTime(int64_t unixMs) const;

    // The current zone: the one set, else the system's.
    static const TimeZone& Get();
    // Makes zone (not owned) the current one; null gives back the system's.
    // Returns the zone that was set before, null for the system's.
    static const TimeZone* SetCurrent(const TimeZone* zone);
};

}
