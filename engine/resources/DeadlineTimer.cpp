#include "engine/resources/DeadlineTimer.h"

#include "engine/io/PlatformUtils.h"

namespace Kest {

void DeadlineTimer::Start(double seconds)
{
    m_intervalMs = static_cast<int64_t>(seconds * 1000.0);
    m_deadlineMs = GetMonotonicMs() + m_intervalMs;
    m_running = true;
}

void DeadlineTimer::Update()
{
    if (!m_running || GetMonotonicMs() < m_deadlineMs)
        return;
    m_running = false;
    if (m_callback)
        m_callback();
}

}
