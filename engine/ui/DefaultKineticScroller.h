#pragma once

#include "engine/time/Timer.h"
#include "engine/ui/IScroller.h"
#include "engine/time/PropertyAnimator.h"

#include <cstdint>
#include <functional>

namespace Kest {

// The standard touch scroller of the adapter list: the content follows the
// finger one to one, and a release flings it on with a decelerating animation
// at the finger's last measured velocity. Everything it does to the list is a
// relative ScrollBy, so it never needs to know where the list stands; the
// focused and inertial scrollers refine it by overriding ScrollBy and Fling.
class DefaultKineticScroller : public IScroller {
public:
    DefaultKineticScroller();
    ~DefaultKineticScroller() override;
    // The tween calls back into this object.
    DefaultKineticScroller(const DefaultKineticScroller&) = delete;
    DefaultKineticScroller& operator=(const DefaultKineticScroller&) = delete;

    // Stops any animation under way.
    void SetTarget(UIScroll* scroll) override;
    void OnTouchMove(float position) override;
    void OnTouchBegin(float position) override;
    // The position is not used: the release flings with the velocity measured
    // by the moves.
    void OnTouchEnd(float position) override;
    // count x 150 units in 0.2 s, whatever the count; finishes as a fling does.
    void ScrollSteps(int32_t count) override;
    void Update() override;
    // |distance| / 50 seconds, at most 0.3 s.
    void AnimateBy(float distance) override;
    bool IsTouching() const override { return m_touching; }

    // The list's direct relative scroll; nothing without a target.
    virtual void ScrollBy(float distance);
    // A release velocity under 0.1 units/s does nothing, not even the finish hook.
    virtual void Fling(float velocity);
    virtual void OnAnimateFinished() {}
    virtual void OnFlingFinished() {}

    UIScroll* GetTarget() const { return m_target; }
    bool IsAnimating() const { return m_tween.IsRunning(); }
    // The velocity the next release would fling with (before halving).
    float GetReleaseVelocity() const { return m_releaseVelocity; }

private:
    // Moves by `distance` over `seconds` with a cubic ease-in; a distance too
    // small to see does nothing and does not call onFinish.
    void Animate(float distance, float seconds, std::function<void()> onFinish);
    // The tween's setter: scrolls by the change since its previous value.
    void OnAnimatedValue(float value);

    UIScroll* m_target { nullptr };
    bool m_touching { false };
    bool m_sampling { false };
    float m_lastPosition { 0.0f };
    float m_currentPosition { 0.0f };
    float m_releaseVelocity { 0.0f };
    float m_sampleTime { 0.0f };
    float m_samplePosition { 0.0f };
    float m_lastSampleTime { 0.0f };
    float m_lastSamplePosition { 0.0f };
    float m_instantVelocity { 0.0f };
    Timer m_clock;
    PropertyAnimator m_tween;
    float m_animatedValue { 0.0f };
    float m_distancePerSecond { 50.0f };
    float m_maxAnimateDuration { 0.3f };
    float m_maxFlingDuration { 1.5f };
    float m_flingVelocityFactor { 0.5f };
    float m_flingDeceleration { 7000.0f };
    float m_stepDistance { 150.0f };
    float m_stepDuration { 0.2f };
};

}
