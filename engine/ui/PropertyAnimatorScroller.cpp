#include "engine/ui/PropertyAnimatorScroller.h"

#include "engine/time/TimeSpan.h"
#include "engine/ui/ScrollController.h"

namespace Kest {

PropertyAnimatorScroller::PropertyAnimatorScroller(FloatInterpolator easing, float durationSeconds)
    : m_duration(durationSeconds)
    , m_easing(std::move(easing))
{
    // Bound once: the callables only reach this scroller, so binding them on
    // every start would change nothing, and rebinding a setter while it runs
    // (a listener starting a new scroll from inside a step) is best avoided.
    m_tween.SetAccessors([this] { return m_progress; }, [this](float value) { ApplyProgress(value); });
    m_tween.SetOnFinish([this] { OnTweenFinished(); });
    m_tween.SetInterpolator(m_easing);
}

// Members die in reverse order: the easing, then the tween with its
// callables, then the base's callbacks.
PropertyAnimatorScroller::~PropertyAnimatorScroller() = default;

void PropertyAnimatorScroller::ScrollTo(float x, float y)
{
    if (!m_controller)
        return;
    m_tween.Stop();
    m_startPoint = m_controller->GetContentPosition(false);
    m_targetPoint = PointF { x, y };
    m_progress = 0.0f;
    m_tween.Start(1.0f, TimeSpan::FromSeconds(m_duration));
}

void PropertyAnimatorScroller::Update(float dt)
{
    m_tween.Update();
}

void PropertyAnimatorScroller::ApplyProgress(float progress)
{
    m_progress = progress;
    ReportStep(PointF { m_startPoint.x + (m_targetPoint.x - m_startPoint.x) * progress,
                        m_startPoint.y + (m_targetPoint.y - m_startPoint.y) * progress });
}

void PropertyAnimatorScroller::OnTweenFinished()
{
    // A scroll restarted from inside the last step supersedes this end: the
    // new run reports its own.
    if (m_tween.IsRunning())
        return;
    ReportFinished();
}

}
