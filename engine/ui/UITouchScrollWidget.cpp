#include "engine/ui/UITouchScrollWidget.h"

#include "engine/ui/CustomProperties.h"
#include "engine/ui/ScrollController.h"

#include <cmath>

namespace Kest {

UITouchScrollWidget::~UITouchScrollWidget() = default;

void UITouchScrollWidget::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "AlwaysScroll")
            m_alwaysScroll = PropertyBool(value);
        else if (name == "CleanPressedMouse")
            m_cleanPressedMouse = PropertyBool(value);
    });
}

void UITouchScrollWidget::OnAttached()
{
    UIWidget::OnAttached();
    // The manager's hit search must find the overlay above the content.
    SetHitTestable(true);
}

Widget* UITouchScrollWidget::FindItemAt(float x, float y) const
{
    const PointF content = m_controller->GetContentPosition(false);
    return m_controller->FindContentWidgetAt(x - content.x, y - content.y);
}

PointF UITouchScrollWidget::ToItemPoint(float x, float y, const Widget* item) const
{
    // Whole units, taken as the parent's coordinates: the same as the
    // overlay's own while it sits at its parent's origin.
    PointF point { std::trunc(x), std::trunc(y) };
    if (const WidgetContainer* parent = GetParent())
        point = parent->LocalToScreen(point.x, point.y);
    if (const WidgetContainer* itemParent = item->GetParent())
        point = itemParent->ScreenToLocal(point.x, point.y);
    return item->ParentToLocal(point.x, point.y);
}

void UITouchScrollWidget::ForgetPressedChild()
{
    m_pressedChildToken.reset();
    m_pressedChild = nullptr;
}

void UITouchScrollWidget::ReleasePressedChild()
{
    Widget* child = m_pressedChild;
    if (!child)
        return;
    ForgetPressedChild();
    child->SetHovered(false);
    child->OnPointerLeave();
}

void UITouchScrollWidget::OnPointerDown(float x, float y, int button)
{
    if (!m_controller || button != 1)
        return;
    Capture();
    ForgetPressedChild();
    m_pressPoint = { x, y };
    m_pressed = true;
    Widget* child = FindItemAt(x, y);
    if (!child)
        return;
    m_pressedChild = child;
    // Subscribed before the press is delivered: a handler that takes its
    // item out of the content must already be heard.
    m_pressedChildToken = child->AddListener(static_cast<WidgetListener*>(this));
    const PointF local = ToItemPoint(x, y, child);
    child->OnPointerDown(local.x, local.y, 1);
}

void UITouchScrollWidget::OnPointerMove(float x, float y)
{
    if (!m_controller)
        return;
    if (m_dragging && m_pressed) {
        const PointF content = m_controller->GetContentPosition(false);
        m_controller->DragTo(x + content.x - m_pressPoint.x, y + content.y - m_pressPoint.y, true);
        m_pressPoint = { x, y };
        if (m_cleanPressedMouse)
            ReleasePressedChild();
        return;
    }
    if (m_pressed) {
        const float dx = x - m_pressPoint.x;
        const float dy = y - m_pressPoint.y;
        if (dy * dy + dx * dx > DragThresholdSquared && (m_controller->CanScroll() || m_alwaysScroll)) {
            m_dragging = true;
            m_controller->BeginDrag();
            return;
        }
    }
    // No drag: the item under the press point (not under the finger) hears the move.
    if (Widget* item = FindItemAt(m_pressPoint.x, m_pressPoint.y)) {
        const PointF local = ToItemPoint(x, y, item);
        item->OnPointerMove(local.x, local.y);
    }
}

void UITouchScrollWidget::OnPointerLeave()
{
    UIWidget::OnPointerLeave();
    if (!m_dragging)
        ReleasePressedChild();
}

void UITouchScrollWidget::OnPointerUp(float x, float y, int button)
{
    if (!m_controller || button != 1)
        return;
    m_pressed = false;
    if (Widget* child = m_pressedChild) {
        child->SetHovered(false);
        ForgetPressedChild();
        if (FindItemAt(x, y) == child) {
            const PointF local = ToItemPoint(x, y, child);
            child->OnPointerUp(local.x, local.y, 1);
        } else {
            child->OnPointerLeave();
        }
    }
    // The item's handler may have taken the controller away.
    if (m_dragging) {
        m_dragging = false;
        if (m_controller)
            m_controller->EndDrag();
    }
    ReleaseCapture();
}

void UITouchScrollWidget::OnWidgetDetached(Widget* widget)
{
    if (widget == m_pressedChild)
        ForgetPressedChild();
}

void UITouchScrollWidget::OnWidgetDestroyed(Widget* widget)
{
    // The token goes inert with the widget's listener list.
    if (widget == m_pressedChild)
        m_pressedChild = nullptr;
}

}
