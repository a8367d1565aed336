#pragma once

#include "engine/ui/BaseScroller.h"
#include "engine/ui/FloatInterpolator.h"
#include "engine/time/PropertyAnimator.h"

namespace Kest {

// Glides the content from where it is to the target along an easing curve in
// a fixed time. The tween runs a progress value from 0 to 1 and the content
// follows start + (target - start) x progress, so overshooting curves carry it
// past the target before it lands exactly on it. Time comes from the tween's
// own millisecond clock; the frame time passed to Update is not used.
class PropertyAnimatorScroller : public BaseScroller {
public:
    PropertyAnimatorScroller(FloatInterpolator easing, float durationSeconds);
    ~PropertyAnimatorScroller() override;

    // Restarts from the content's current position, also while a previous
    // scroll is under way; a target equal to the position still runs for the
    // whole duration. Nothing without a controller.
    void ScrollTo(float x, float y) override;
    void Update(float dt) override;

    bool IsRunning() const { return m_tween.IsRunning(); }
    PointF GetStartPoint() const { return m_startPoint; }
    PointF GetTargetPoint() const { return m_targetPoint; }
    float GetProgress() const { return m_progress; }
    float GetDuration() const { return m_duration; }

private:
    void ApplyProgress(float progress);
    void OnTweenFinished();

    PointF m_startPoint;
    PointF m_targetPoint;
    float m_progress { 0.0f };
    float m_duration { 0.0f };
    PropertyAnimator m_tween;
    FloatInterpolator m_easing;
};

}
