#pragma once

#include <cstdint>

namespace Kest {

// A calendar reading as the time system fills it (local or UTC wall-clock time).
struct DateTime {
    int16_t year { 0 };
    uint8_t month { 0 };     // 1-12
    uint8_t day { 0 };       // day of month, 1-31
    uint8_t dayOfWeek { 0 }; // 0 = Sunday
    uint8_t hour { 0 };
    uint8_t minute { 0 };
    uint8_t second { 0 };
    int16_t milliseconds { 0 };

    bool operator==(const DateTime&) const = default;

    // The calendar reading of a UNIX time in milliseconds, in the proleptic
    // Gregorian calendar without leap seconds (UTC, or local time when the
    // zone's offset has been added).
    static DateTime FromUnixMs(int64_t unixMs);
    // Days from 1970-01-01 to a calendar date (month 1-12), negative before it.
    static int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day);
};

}
