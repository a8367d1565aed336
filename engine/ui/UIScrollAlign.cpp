#include "engine/ui/UIScrollAlign.h"

#include "engine/ui/ScrollController.h"
#include "engine/ui/WidgetDeletionManager.h"

namespace Kest {

UIScrollAlign::~UIScrollAlign() = default;

void UIScrollAlign::OnAttached()
{
    UIWidget::OnAttached();
    Align();
}

void UIScrollAlign::SetPosition(float x, float y)
{
    UIWidget::SetPosition(x, y);
    Align();
}

void UIScrollAlign::SetScrollController(ScrollController* controller)
{
    // Subscribes again even to the same controller: a fresh token is cheap and
    // keeps the code free of a stale-pointer comparison.
    m_controllerToken.reset();
    m_controller = controller;
    if (m_controller)
        m_controllerToken = m_controller->AddListener(this);
}

void UIScrollAlign::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    if (!IsAttached() || kind == ScrollController::KindNone || kind == ScrollController::KindInstant)
        return;
    // The user took over: nothing forces the content position from now on.
    WidgetDeletionManager::ScheduleDelete(this);
}

void UIScrollAlign::Align()
{
    if (IsAttached() && m_controller)
        m_controller->ScrollTo(GetX(), GetY(), false);
}

}
