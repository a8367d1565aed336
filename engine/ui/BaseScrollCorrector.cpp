#include "engine/ui/BaseScrollCorrector.h"

#include "engine/ui/ScrollController.h"

namespace Kest {

BaseScrollCorrector::~BaseScrollCorrector() = default;

BaseScrollCorrector::AxisState BaseScrollCorrector::ReadAxisState(float x, float y) const
{
    const int direction = m_controller->GetDirection();
    AxisState state;
    state.target = ScrollController::OrderByDirection(x, y, direction);
    state.position = m_controller->GetContentPosition(true);
    state.contentLength = m_controller->GetContentSize(true).x;
    state.viewportLength = m_controller->GetViewportSize(true).x;
    return state;
}

PointF BaseScrollCorrector::MakeResult(float mainAxis, const AxisState& state) const
{
    return ScrollController::OrderByDirection(mainAxis, state.position.y, m_controller->GetDirection());
}

}
