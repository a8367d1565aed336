#pragma once

#include "engine/time/Timer.h"

#include <cstdint>

namespace Kest {

// A fade in and out driven by a timer: whoever draws asks for the current
// level when it draws, so nothing needs updating every frame. Turning a fade
// round half-way continues from the level it had reached instead of jumping.
// A plain value, owned by what it fades.
class FadeState {
public:
    enum State : int32_t { Hidden = 0, FadingOut = 1, FadingIn = 2, Shown = 3 };

    static constexpr float DefaultDuration = 0.5f;

    FadeState() { m_timer.SetDuration(DefaultDuration); }

    // Nothing when already shown or fading in.
    void Show();
    // Nothing when already hidden or fading out.
    void Hide();
    // A fade that has just run out counts as shown only after the next level query.
    bool IsShown() const { return m_fadeState == Shown; }
    int32_t GetState() const { return m_fadeState; }

    // Changes the fade's length; a fade under way keeps its level.
    void SetDuration(float seconds);
    float GetDuration() const { return m_timer.GetDuration(); }

    // The level 0..1; settles a fade that has run out into hidden or shown first.
    float GetAlpha();
    // The level as 0..255, rounded to the nearest.
    uint8_t GetAlphaByte();

private:
    bool IsFading() const { return m_fadeState == FadingOut || m_fadeState == FadingIn; }
    // Restarts the timer for a fade in the other direction, starting from the
    // level the current fade reached.
    void RestartMirrored();

    int32_t m_fadeState { Hidden };
    Timer m_timer;
};

}
