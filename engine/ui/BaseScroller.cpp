#include "engine/ui/BaseScroller.h"

namespace Kest {

BaseScroller::~BaseScroller() = default;

void BaseScroller::ReportStep(const PointF& point) const
{
    if (!m_stepCallback)
        return;
    ScrollStepCallback callback = m_stepCallback;
    callback(point);
}

void BaseScroller::ReportFinished() const
{
    if (!m_finishedCallback)
        return;
    ScrollFinishedCallback callback = m_finishedCallback;
    callback();
}

}
