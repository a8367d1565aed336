#include "engine/resources/DeadlineTimer.h"

#include "engine/core/Clock.h"

namespace Kest {

void DeadlineTimer::Start(double seconds)
{
    m_intervalMs = static_cast<int64_t>(seconds * 1000.0);
    m_deadlineMs = GetUnixTimeMs() + m_intervalMs;
    m_running = true;
}

void DeadlineTimer::Update()
{
    if (!m_running)
        return;
    const int64_t now = GetUnixTimeMs();
    if (m_deadlineMs > now + m_intervalMs) {
        m_deadlineMs = now + m_intervalMs;
        return;
    }
    if (now < m_deadlineMs)
        return;
    m_running = false;
    if (m_callback)
        m_callback();
}

}
