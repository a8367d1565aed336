#pragma once

#include "engine/time/TimeSpan.h"
#include "engine/time/Timer.h"

#include <functional>
#include <utility>

namespace Kest {

// A tween of one float that the animator does not own: it reads the start
// through a getter, writes every step through a setter and shapes the way with
// an interpolator (start, end, progress). Time comes from its own Timer (the
// application's millisecond clock), not from frame times, so a tween lasts the
// same whatever the frame rate.
//
// The bodies stay in this header while the level-entity code it belongs with
// has no library of its own yet; the widget toolkit links without it.
class PropertyAnimator {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;
    using FinishCallback = std::function<void()>;
    using Interpolator = std::function<float(float, float, float)>;

    PropertyAnimator() { Stop(); }

    PropertyAnimator(const PropertyAnimator&) = delete;
    PropertyAnimator& operator=(const PropertyAnimator&) = delete;

    // Every assignment stops the tween first: a running tween must never call
    // half of an old accessor pair and half of a new one.
    void SetAccessors(Getter getter, Setter setter)
    {
        Stop();
        m_getter = std::move(getter);
        m_setter = std::move(setter);
    }
    void SetGetter(Getter getter)
    {
        Stop();
        m_getter = std::move(getter);
    }
    void SetSetter(Setter setter)
    {
        Stop();
        m_setter = std::move(setter);
    }
    void SetOnFinish(FinishCallback onFinish)
    {
        Stop();
        m_onFinish = std::move(onFinish);
    }
    void SetInterpolator(Interpolator interpolator)
    {
        Stop();
        m_interpolator = std::move(interpolator);
    }

    // Runs from the getter's current value to `endValue`. Without a getter the
    // start is 0.
    void Start(float endValue, TimeSpan duration)
    {
        m_startValue = m_getter ? m_getter() : 0.0f;
        m_endValue = endValue;
        m_running = true;
        m_finished = false;
        m_timer.SetDurationMs(duration.GetMilliseconds());
        m_timer.SetElapsed(0.0f);
    }

    // Puts the timer past its end too, so a reader of the timer sees the tween over.
    void Stop()
    {
        m_running = false;
        m_finished = true;
        m_timer.SetElapsed(m_timer.GetDuration() + 1.0f);
    }

    // One step. Once the duration has passed (strictly), the tween stops, sets the
    // end value exactly and then calls on-finish, which may start it again.
    void Update()
    {
        if (!IsRunning() || !m_getter || !m_setter || !m_interpolator)
            return;
        if (m_timer.IsExpired()) {
            Stop();
            m_setter(m_endValue);
            if (m_onFinish) {
                // A copy: the callee may assign a new on-finish to this tween.
                FinishCallback onFinish = m_onFinish;
                onFinish();
            }
            return;
        }
        m_setter(m_interpolator(m_startValue, m_endValue, m_timer.GetProgress()));
    }

    bool IsRunning() const { return m_running && !m_finished; }
    bool IsFinished() const { return m_finished; }
    float GetStartValue() const { return m_startValue; }
    float GetEndValue() const { return m_endValue; }
    const Timer& GetTimer() const { return m_timer; }
    bool HasGetter() const { return static_cast<bool>(m_getter); }
    bool HasSetter() const { return static_cast<bool>(m_setter); }
    bool HasInterpolator() const { return static_cast<bool>(m_interpolator); }

private:
    Getter m_getter;
    Setter m_setter;
    FinishCallback m_onFinish;
    Interpolator m_interpolator;
    float m_startValue { 0.0f };
    float m_endValue { 0.0f };
    Timer m_timer;
    bool m_running { false };
    bool m_finished { true };
};

}
