#include "engine/ui/FadeState.h"

#include <algorithm>
#include <cmath>

namespace Kest {

void FadeState::Show()
{
    if (m_fadeState == Shown || m_fadeState == FadingIn)
        return;
    RestartMirrored();
    m_fadeState = FadingIn;
}

void FadeState::Hide()
{
    if (m_fadeState == Hidden || m_fadeState == FadingOut)
        return;
    RestartMirrored();
    m_fadeState = FadingOut;
}

void FadeState::SetDuration(float seconds)
{
    if (IsFading()) {
        const float done = std::clamp(m_timer.GetProgress(), 0.0f, 1.0f);
        m_timer.SetElapsed(done * (seconds > 0.0f ? seconds : 0.0f));
    }
    m_timer.SetDuration(seconds);
}

float FadeState::GetAlpha()
{
    if (IsFading() && m_timer.GetElapsed() >= m_timer.GetDuration())
        m_fadeState = m_fadeState == FadingOut ? Hidden : Shown;
    const float p = std::clamp(m_timer.GetProgress(), 0.0f, 1.0f);
    switch (m_fadeState) {
    case FadingIn:
        return p;
    case FadingOut:
        return 1.0f - p;
    case Shown:
        return 1.0f;
    default:
        return 0.0f;
    }
}

uint8_t FadeState::GetAlphaByte()
{
    return static_cast<uint8_t>(std::lround(GetAlpha() * 255.0f));
}

void FadeState::RestartMirrored()
{
    const float progress = m_timer.GetProgress();
    if (IsFading() && progress < 1.0f) {
        // A fade-out that got 30 % of the way becomes a fade-in that is 70 % done.
        // Without a duration there is no way to mirror; the new fade starts over.
        const float remaining = m_timer.GetDuration() - m_timer.GetElapsed();
        m_timer.SetElapsed(remaining > 0.0f ? remaining : 0.0f);
    } else {
        m_timer.SetElapsed(0.0f);
    }
}

}
