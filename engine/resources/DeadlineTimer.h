#pragma once

#include <cstdint>
#include <functional>

namespace Kest {

// A one-shot timer kept inside its user and advanced by the user's update:
// once the wall clock reaches the deadline it stops and runs its callable.
// Timed features count down to moments the player sees on a calendar, hence
// the wall clock; when that clock is set back the wait is capped at one
// interval from the new time instead of lasting the extra span.
class DeadlineTimer {
public:
    DeadlineTimer() = default;

    // An empty callable clears it.
    void SetCallback(std::function<void()> callback) { m_callback = std::move(callback); }
    // The interval is kept in whole milliseconds (truncated).
    void Start(double seconds);
    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }
    // Nothing unless running. A deadline more than one interval ahead (the
    // clock went back) moves to now + interval; at or after the deadline the
    // timer stops, then calls.
    void Update();

    int64_t GetIntervalMs() const { return m_intervalMs; }
    int64_t GetDeadlineMs() const { return m_deadlineMs; }

private:
    std::function<void()> m_callback;
    int64_t m_intervalMs { 0 };
    int64_t m_deadlineMs { 0 };
    bool m_running { false };
};

}
