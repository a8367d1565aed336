#include "engine/time/GameClock.h"

#include <cmath>

namespace Kest {

GameClock* GameClock::s_current = nullptr;

void GameClock::Advance(float seconds)
{
    m_fraction += seconds;
    // A long frame may carry several seconds at once; a negative step borrows.
    const float whole = std::floor(m_fraction);
    m_seconds += static_cast<int32_t>(whole);
    m_fraction -= whole;
    if (m_fraction >= 1.0f) {
        m_seconds += 1;
        m_fraction = 0.0f;
    }
}

int32_t GameClock::GetNowRoundedSeconds() const
{
    return m_seconds + static_cast<int32_t>(m_fraction + 0.5f);
}

int64_t GameClock::GetCurrentRoundedMs()
{
    return s_current ? static_cast<int64_t>(s_current->GetNowRoundedSeconds()) * 1000 : 0;
}

}
