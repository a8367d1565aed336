#pragma once

#include "engine/text/Forward.h"

#include <compare>
#include <cstdint>

namespace Kest {

// A span of time in whole milliseconds (signed 64-bit), a plain value.
// The factories compute in single precision in the order written and truncate
// toward zero, so FromMinutes(0.5f) and FromSeconds(30.0f) agree.
class TimeSpan {
public:
    TimeSpan() = default;

    static TimeSpan FromMilliseconds(int64_t milliseconds) { return TimeSpan(milliseconds); }
    static TimeSpan FromSeconds(float seconds);
    // Exact for every int (64-bit product).
    static TimeSpan FromSeconds(int seconds) { return TimeSpan(int64_t { seconds } * 1000); }
    // Goes through float like the float form; exists so a double argument is not ambiguous.
    static TimeSpan FromSeconds(double seconds) { return FromSeconds(static_cast<float>(seconds)); }
    static TimeSpan FromMinutes(float minutes);
    static TimeSpan FromHours(float hours);
    static TimeSpan FromDays(float days);
    // The engine's millisecond clock as an unsigned 32-bit value: it starts
    // again from 0 every 2^32 ms.
    static TimeSpan Now();
    // The shared zero span; callers pass it to mean "no span given".
    static const TimeSpan& Default();

    void Assign(const TimeSpan& other) { m_milliseconds = other.m_milliseconds; }

    int64_t GetMilliseconds() const { return m_milliseconds; }
    float GetSeconds() const { return static_cast<float>(m_milliseconds) * 0.001f; }

    // Whole days, hours, minutes and seconds, each with its letter and a
    // trailing blank, leaving out parts that are 0: 90061000 ms gives
    // "1d 1h 1m 1s ". Under one second, and any negative span, gives "".
    StringT<char> ToString() const;

    // Reads texts such as "90", "1h30m", "2d" or "1d 2h" (numbers followed by
    // d, h, m or s, each letter used at its first occurrence; a text without
    // letters is seconds). Unreadable numbers count as 0, so it always succeeds.
    static bool TryParse(const StringT<char>& text, TimeSpan& out);
    // The span TryParse gives, else the default span.
    static TimeSpan Parse(const StringT<char>& text);

    auto operator<=>(const TimeSpan&) const = default;
    TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_milliseconds + other.m_milliseconds); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_milliseconds - other.m_milliseconds); }
    TimeSpan& operator+=(TimeSpan other) { m_milliseconds += other.m_milliseconds; return *this; }
    TimeSpan& operator-=(TimeSpan other) { m_milliseconds -= other.m_milliseconds; return *this; }

private:
    explicit TimeSpan(int64_t milliseconds) : m_milliseconds(milliseconds) {}

    int64_t m_milliseconds { 0 };
};

}
