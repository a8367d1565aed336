#include "engine/time/Timer.h"

#include "engine/core/Saturate.h"

namespace Kest {

const uint32_t* Timer::s_clock = nullptr;

float Timer::GetElapsed() const
{
    // Unsigned subtraction keeps the result right across the 2^32 wrap; a start
    // in the future reads as a huge time rather than a negative one.
    const uint32_t d = Now() - m_start;
    return static_cast<float>(static_cast<double>(d)) * 0.001f;
}

float Timer::GetProgress() const
{
    return m_duration > 0.0f ? GetElapsed() / m_duration : 0.0f;
}

float Timer::GetOvertime() const
{
    const float over = GetElapsed() - m_duration;
    return over > 0.0f ? over : 0.0f;
}

void Timer::SetDuration(float seconds)
{
    m_duration = seconds > 0.0f ? seconds : 0.0f;
}

void Timer::SetDurationMs(int64_t milliseconds)
{
    SetDuration(static_cast<float>(milliseconds) * 0.001f);
}

void Timer::SetElapsed(float seconds)
{
    m_start = Now() - static_cast<uint32_t>(SaturateToInt64(seconds * 1000.0f));
}

float Timer::GetCycleTime(float speed, int periodSeconds, int kind) const
{
    uint32_t c = static_cast<uint32_t>(SaturateToInt64(GetElapsed() * speed * 1000.0f));
    if (periodSeconds <= 0)
        return 0.0f; // a remainder by a zero period would fault
    const uint32_t p = static_cast<uint32_t>(periodSeconds) * 1000u;
    switch (kind) {
    case CountDown:
        c = c < p ? p - c - 1 : 0;
        break;
    case Repeat:
        c %= p;
        break;
    case PingPong: {
        const uint32_t q = c / p;
        const uint32_t r = c % p;
        c = (q & 1) ? p - r - 1 : r;
        break;
    }
    default:
        if (c >= p)
            c = p - 1;
        break;
    }
    return static_cast<float>(c) * 0.001f;
}

}
