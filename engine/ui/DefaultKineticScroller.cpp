#include "engine/ui/DefaultKineticScroller.h"

#include "engine/time/TimeSpan.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/UIScroll.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

// Distances and time steps below this count as none.
constexpr float Epsilon = 0.00001f;
// Slower releases are a finger coming to rest, not a fling.
constexpr float MinFlingVelocity = 0.1f;

}

DefaultKineticScroller::DefaultKineticScroller()
{
    // Wired once; only the on-finish hook changes from one animation to the next.
    m_tween.SetAccessors([this] { return m_animatedValue; }, [this](float v) { OnAnimatedValue(v); });
    m_tween.SetInterpolator(&EasingFunctions::FloatInCubic);
}

DefaultKineticScroller::~DefaultKineticScroller() = default;

void DefaultKineticScroller::SetTarget(UIScroll* scroll)
{
    m_tween.Stop();
    m_target = scroll;
}

void DefaultKineticScroller::OnTouchMove(float position)
{
    if (!m_touching)
        return;
    m_currentPosition = position;
    ScrollBy(position - m_lastPosition);
    // Touch-begin normally sets the base; this covers a scroller without one.
    if (!m_sampling) {
        m_sampleTime = m_clock.GetElapsed();
        m_samplePosition = position;
        m_sampling = true;
        m_instantVelocity = 0.0f;
    }
    m_lastSampleTime = m_clock.GetElapsed();
    m_lastSamplePosition = position;
    const float dt = m_lastSampleTime - m_sampleTime;
    // Events within the same clock tick give no usable velocity; they wait for a later one.
    if (std::fabs(dt) > Epsilon) {
        const float v = (m_lastSamplePosition - m_samplePosition) / dt;
        m_sampleTime = m_lastSampleTime;
        m_samplePosition = m_lastSamplePosition;
        // The increments of a gesture add up to the newest sample's velocity.
        m_releaseVelocity += (v - m_instantVelocity) / dt * dt;
        m_instantVelocity = v;
    }
    m_lastPosition = m_currentPosition;
}

void DefaultKineticScroller::OnTouchBegin(float position)
{
    m_tween.Stop();
    m_touching = true;
    // The touch-down is the base of the first velocity sample: measured against
    // an earlier gesture's last sample, a one-move swipe would fling with a speed
    // made up from where and when the previous finger left.
    m_sampling = true;
    m_sampleTime = m_clock.GetElapsed();
    m_samplePosition = position;
    m_releaseVelocity = 0.0f;
    m_instantVelocity = 0.0f;
    m_lastPosition = position;
    m_currentPosition = position;
}

void DefaultKineticScroller::OnTouchEnd(float position)
{
    m_touching = false;
    m_lastPosition = 0.0f;
    m_currentPosition = 0.0f;
    m_tween.Stop();
    Fling(m_releaseVelocity);
    m_releaseVelocity = 0.0f;
}

void DefaultKineticScroller::ScrollSteps(int32_t count)
{
    Animate(static_cast<float>(count) * m_stepDistance, m_stepDuration, [this] { OnFlingFinished(); });
}

void DefaultKineticScroller::Update()
{
    m_tween.Update();
}

void DefaultKineticScroller::AnimateBy(float distance)
{
    const float seconds = std::min(std::fabs(distance / m_distancePerSecond), m_maxAnimateDuration);
    Animate(distance, seconds, [this] { OnAnimateFinished(); });
}

void DefaultKineticScroller::ScrollBy(float distance)
{
    if (m_target)
        m_target->ScrollBy(distance, true);
}

void DefaultKineticScroller::Fling(float velocity)
{
    // Written so that a velocity that is not a number does not fling either.
    if (!(std::fabs(velocity) >= MinFlingVelocity))
        return;
    const float v = velocity * m_flingVelocityFactor;
    // The distance a body at v covers while decelerating to rest.
    float distance = v * v / (2.0f * m_flingDeceleration);
    const float seconds = std::min(std::fabs(distance / v), m_maxFlingDuration);
    if (v <= 0.0f)
        distance = -distance;
    Animate(distance, seconds, [this] { OnFlingFinished(); });
}

void DefaultKineticScroller::Animate(float distance, float seconds, std::function<void()> onFinish)
{
    m_tween.Stop();
    if (std::fabs(distance) <= Epsilon)
        return;
    m_animatedValue = 0.0f;
    m_tween.SetOnFinish(std::move(onFinish));
    m_tween.Start(distance, TimeSpan::FromSeconds(seconds));
}

void DefaultKineticScroller::OnAnimatedValue(float value)
{
    ScrollBy(value - m_animatedValue);
    m_animatedValue = value;
}

}
