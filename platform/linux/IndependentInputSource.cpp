#include "platform/linux/IndependentInputSource.h"

namespace Kest {

void IndependentInputSource::Post(Kind kind, const PointerPoint& point)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit)
            return;
        m_readings.push_back({ kind, point });
    }
    m_wake.notify_all();
}

void IndependentInputSource::ProcessEvents()
{
    for (;;) {
        Reading reading;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_readings.empty(); });
            if (m_quit)
                return;
            reading = m_readings.front();
            m_readings.pop_front();
        }
        Raise(reading);
    }
}

void IndependentInputSource::ProcessQueued()
{
    std::deque<Reading> readings;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        readings.swap(m_readings);
    }
    for (const Reading& reading : readings)
        Raise(reading);
}

void IndependentInputSource::Quit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_readings.clear();
    }
    m_wake.notify_all();
}

bool IndependentInputSource::IsQuitRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_quit;
}

void IndependentInputSource::Raise(const Reading& reading)
{
    switch (reading.kind) {
    case Kind::Pressed:
        PointerPressed.Raise(reading.point);
        break;
    case Kind::Moved:
        PointerMoved.Raise(reading.point);
        break;
    case Kind::Released:
        PointerReleased.Raise(reading.point);
        break;
    case Kind::WheelChanged:
        PointerWheelChanged.Raise(reading.point);
        break;
    case Kind::Entered:
        PointerEntered.Raise(reading.point);
        break;
    case Kind::Exited:
        PointerExited.Raise(reading.point);
        break;
    }
}

}
