#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Texts of durations for timers, countdowns and last-saved labels. Each
// family belongs to its own screens and differs in rounding, in the units it
// shows and in whether the wording comes from the localized table; those
// differences are what the screens show, so they are kept apart on purpose.
// Durations are whole seconds.

struct DurationParts {
    int32_t days { 0 };
    int32_t hours { 0 };     // 0..23
    int32_t minutes { 0 };   // 0..59
    int32_t seconds { 0 };   // 0..59

    bool operator==(const DurationParts&) const = default;
};

DurationParts SplitDuration(uint32_t seconds);

// The localized "Timer.Day", "Timer.Hour", "Timer.Minute" or "Timer.Second"
// text of the largest non-zero unit, with "<days>", "<hours>", "<minutes>"
// and "<seconds>" filled in.
StringT<char16_t> FormatTimerLargestUnit(uint32_t seconds);
// "Timer.Day" or "Timer.Hour" like the above; under an hour the fixed
// "<minutes>:<seconds>" (7 s reads "0:7").
StringT<char16_t> FormatTimerCompact(uint32_t seconds);
// Whole minutes rounded up, worded by "Timer.Hour", "Timer.Hours" or
// "Timer.Minutes".
StringT<char16_t> FormatHoursMinutes(uint32_t seconds);
// "1:02:05", "02:05", "00:05" with the separator between the numbers (spaced:
// with a blank on both sides of it); the hours are not limited to 24.
StringT<char16_t> FormatTimeSpan(uint32_t seconds, bool spaced, const StringT<char16_t>& separator);
// Under a day FormatTimeSpan; otherwise the localized "TimeFormat.Days" or
// "TimeFormat.DaysHours" format.
StringT<char16_t> FormatDaysHours(uint32_t seconds, const StringT<char16_t>& separator);
// Days as FormatDaysHours, whole hours by "TimeFormat.Hour", under an hour
// "59:59".
StringT<char16_t> FormatDurationShort(uint32_t seconds);
// Days and hours by "TimeFormat.DaysHours", else "23:59:59", "01:00", "00:05".
StringT<char16_t> FormatCountdown(uint32_t seconds);
// "1h 2m 5s", "2m 5s", "59" (seconds alone have no unit letter), "" for 0.
StringT<char> FormatHMS(uint32_t seconds);
// Fills a pattern: "DD", "HH", "MM", "SS" become plain numbers; "dd", "hh",
// "mm" a number with its localized unit, "ss" a bare number, each of these
// left out when 0. The result is trimmed.
StringT<char16_t> FormatTimeByPattern(const StringT<char16_t>& pattern, uint32_t seconds);
// The age of something in its two largest calendar units (365-day years,
// 31-day months), after a leading blank: " 2<day> 5<hour>"; under a minute
// just " ".
StringT<char16_t> FormatElapsedSince(uint32_t seconds);

}
