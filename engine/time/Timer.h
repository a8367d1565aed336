#pragma once

#include <cstdint>

namespace Kest {

// A stopwatch and countdown in one 8-byte value. It reads the application's
// elapsed-milliseconds clock, which moves once per frame, so every timer sees
// the same "now" during a frame and a query never calls a system clock.
// A timer runs from construction; it has no stopped state.
class Timer {
public:
    // How GetCycleTime folds elapsed time into its period.
    enum CycleKind { Clamp = 0, CountDown = 1, Repeat = 2, PingPong = 3 };

    Timer() = default;

    float GetElapsed() const;
    float GetElapsedScaled(float factor) const { return GetElapsed() * factor; }
    // elapsed / duration, not clamped (above 1 after expiry); 0 without a duration.
    float GetProgress() const;
    // Strictly greater: a zero-duration timer is not expired in its first frame.
    bool IsExpired() const { return GetElapsed() > m_duration; }
    float GetOvertime() const;

    float GetDuration() const { return m_duration; }
    // Negative durations become 0.
    void SetDuration(float seconds);
    void SetDurationMs(int64_t milliseconds);

    // Makes elapsed read `seconds` from now on; 0 restarts the timer.
    void SetElapsed(float seconds);

    // Elapsed time times speed folded into a period of whole seconds; the result
    // lies in [0, period - 0.001] for every kind (0 for a period that is not positive).
    float GetCycleTime(float speed, int periodSeconds, int kind) const;

    // The clock every timer reads: the application's elapsed milliseconds. The
    // application points it at its own counter while it exists; without a
    // source the clock reads 0. Main thread only.
    static void SetClockSource(const uint32_t* elapsedMilliseconds) { s_clock = elapsedMilliseconds; }
    static uint32_t Now() { return s_clock ? *s_clock : 0; }

private:
    static const uint32_t* s_clock;

    uint32_t m_start { Now() };
    float m_duration { 0.0f };
};

static_assert(sizeof(Timer) == 8, "Timer is copied by value all over the game code");

}
