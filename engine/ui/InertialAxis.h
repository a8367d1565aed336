#pragma once

#include "engine/io/PlatformUtils.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Kest {

// Inertia along one axis for drag gestures: while a drag is tracked it samples
// the finger's positions and keeps the latest velocity; once the drag ends,
// each Update hands the distance travelled in that frame (velocity x dt) to
// the callback and slows down by a constant deceleration until it stops.
//
// Velocity is the change between the last two samples per millisecond, times
// the time scale: a scale of 1000 gives the finger's own speed per second,
// the scroll-area controllers' 500 gives half of it, matching their content
// moving half as far as the finger. The deceleration is in units per second
// per second. Samples are timed with the monotonic clock because several
// moves can arrive within one frame.
//
// Header-only while the panels it is filed with have no library of their own:
// the widget toolkit uses it and must link without that area.
class InertialAxis {
public:
    using Callback = std::function<void(float distance)>;

    InertialAxis(float timeScale, float deceleration, Callback callback = {})
        : m_timeScale(timeScale)
        , m_deceleration(deceleration)
        , m_callback(std::move(callback))
    {
    }

    void SetCallback(Callback callback) { m_callback = std::move(callback); }

    // Calling it again while tracking keeps the samples taken so far.
    void BeginDrag()
    {
        if (m_tracking)
            return;
        m_tracking = true;
        m_velocity = 0.0f;
        m_hasSample = false;
    }

    void Drag(float position)
    {
        if (!m_tracking)
            return;
        const int64_t now = GetMonotonicMs();
        if (m_hasSample) {
            // Moves within the same millisecond give no time to divide by; the
            // older sample stays, so the next velocity spans the whole movement.
            if (now <= m_sampleMs)
                return;
            m_velocity = (position - m_samplePosition) / static_cast<float>(now - m_sampleMs) * m_timeScale;
        }
        m_samplePosition = position;
        m_sampleMs = now;
        m_hasSample = true;
    }

    // The velocity stays: coasting starts from it.
    void EndDrag() { m_tracking = false; }

    void Reset()
    {
        m_velocity = 0.0f;
        m_hasSample = false;
    }

    // dt in seconds.
    void Update(float dt)
    {
        if (m_tracking || m_velocity == 0.0f)
            return;
        if (m_callback)
            m_callback(m_velocity * dt);
        const float step = m_deceleration * dt;
        if (m_velocity > 0.0f ? m_velocity <= step : -m_velocity <= step) {
            // Slowing past zero would turn the motion round.
            Reset();
            return;
        }
        m_velocity += m_velocity > 0.0f ? -step : step;
    }

    bool IsDragging() const { return m_tracking; }
    float GetVelocity() const { return m_velocity; }
    float GetTimeScale() const { return m_timeScale; }
    float GetDeceleration() const { return m_deceleration; }

private:
    float m_timeScale { 1000.0f };
    float m_deceleration { 0.0f };
    Callback m_callback;
    bool m_tracking { false };
    float m_velocity { 0.0f };
    bool m_hasSample { false };
    float m_samplePosition { 0.0f };
    int64_t m_sampleMs { 0 };
};

}
