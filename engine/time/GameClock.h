#pragma once

#include <cstdint>

namespace Kest {

// The game's clock: whole seconds plus the fraction of the current second.
// The game's update advances it by the frame time; readers that want "now"
// take it to the nearest whole second. One clock is the current one (the
// game's); without one, readers see time 0.
class GameClock {
public:
    // Adds the frame time and carries whole seconds over, keeping the
    // fraction in 0 <= fraction < 1.
    void Advance(float seconds);

    int32_t GetSeconds() const { return m_seconds; }
    float GetFraction() const { return m_fraction; }
    // Whole seconds + (fraction + 0.5) truncated.
    int32_t GetNowRoundedSeconds() const;

    // The clock the game advances; not owned, null when none is set.
    static GameClock* GetCurrent() { return s_current; }
    static void SetCurrent(GameClock* clock) { s_current = clock; }
    // The current clock's rounded time in milliseconds, 0 without a clock.
    static int64_t GetCurrentRoundedMs();

private:
    static GameClock* s_current;

    int32_t m_seconds { 0 };
    float m_fraction { 0.0f };
};

}
