#include "engine/ui/UIScrollButton.h"

#include "engine/ui/ScrollController.h"

namespace Kest {

UIScrollButton::~UIScrollButton() = default;

void UIScrollButton::SetScrollController(ScrollController* controller)
{
    m_controller = nullptr;
    m_content = nullptr;
    m_controllerToken.reset();
    if (controller) {
        m_controller = controller;
        m_content = controller->GetContent();
        m_controllerToken = controller->AddListener(this);
    }
    UpdateVisibility();
}

void UIScrollButton::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    // The settling after a drag runs many small steps; the buttons catch up on
    // the next move of another kind or the next layout change.
    if (kind != ScrollController::KindSettle)
        UpdateVisibility();
}

void UIScrollButton::OnContentChanged(Widget* content)
{
    m_content = content;
    UpdateVisibility();
}

void UIScrollButton::UpdateVisibility()
{
    if (!m_controller || !m_content)
        return;
    const PointF viewport = m_controller->GetViewportSize(true);
    if (m_side == SideUndecided) {
        const float along = ScrollController::OrderByDirection(GetX(), GetY(), m_controller->GetDirection()).x;
        m_side = along < viewport.x * 0.5f ? SideStart : SideEnd;
    }
    const PointF position = m_controller->GetContentPosition(true);
    const PointF size = m_controller->GetContentSize(true);
    const bool visible = m_side == SideStart ? position.x < 0.0f : size.x + position.x > viewport.x;
    SetVisible(visible);
}

}
