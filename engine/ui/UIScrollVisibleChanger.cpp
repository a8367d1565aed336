#include "engine/ui/UIScrollVisibleChanger.h"

#include "engine/ui/SafeIterableContainer.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/WidgetContainer.h"

#include <vector>

namespace Kest {

namespace {

bool Inside(const RectF& window, const RectF& c)
{
    return window.x <= c.x && c.x + c.width <= window.x + window.width && window.y <= c.y
           && c.y + c.height <= window.y + window.height;
}

}

UIScrollVisibleChanger::~UIScrollVisibleChanger() = default;

void UIScrollVisibleChanger::SetScrollController(ScrollController* controller)
{
    if (controller == m_controller)
        return;
    m_controllerToken.reset();
    m_controller = controller;
    if (m_controller)
        m_controllerToken = m_controller->AddListener(this);
}

TokenPtr<UIScrollVisibleListener> UIScrollVisibleChanger::AddListener(UIScrollVisibleListener* listener)
{
    return m_listeners.AddListener(listener);
}

void UIScrollVisibleChanger::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    RefreshWindow(PointF { -oldX, -oldY }, PointF { -newX, -newY }, true);
}

void UIScrollVisibleChanger::OnLayoutChanged()
{
    Refresh(true);
}

void UIScrollVisibleChanger::Refresh(bool notify)
{
    if (!m_controller)
        return;
    const PointF position = m_controller->GetContentPosition(false);
    const PointF origin { -position.x, -position.y };
    RefreshWindow(origin, origin, notify);
}

bool UIScrollVisibleChanger::IsFullyVisible(const Widget* widget) const
{
    if (!widget)
        return false;
    RectF window;
    if (m_controller) {
        const PointF position = m_controller->GetContentPosition(false);
        const PointF viewport = m_controller->GetViewportSize(false);
        window = RectF { -position.x, -position.y, viewport.x, viewport.y };
    }
    return Inside(window, widget->GetRect());
}

void UIScrollVisibleChanger::RefreshWindow(const PointF& previousOrigin, const PointF& origin, bool notify)
{
    if (!m_controller)
        return;
    const PointF items = m_controller->GetItemsContainerPosition(false);
    const PointF viewport = m_controller->GetViewportSize(false);
    const PointF previous { previousOrigin.x - items.x, previousOrigin.y - items.y };
    const RectF window { origin.x - items.x, origin.y - items.y, viewport.x, viewport.y };
    // A snapshot: listeners may rearrange or remove items. Its storage is kept
    // between calls, so a drag frame allocates nothing; a nested call finds it
    // taken and uses storage of its own.
    std::vector<Widget*> children = std::move(m_snapshot);
    children.clear();
    for (ChildIterator it = m_controller->GetItemsContainerChildren().Begin(); !it.IsAtEnd(); it.Next())
        children.push_back(it.Get());
    for (Widget* child : children) {
        UpdateItemVisibility(window, child, notify);
        CheckFullyShown(previous, window, child, notify);
    }
    m_snapshot = std::move(children);
}

void UIScrollVisibleChanger::UpdateItemVisibility(const RectF& window, Widget* item, bool notify)
{
    const RectF c = item->GetRect();
    const bool overlap = c.x < window.x + window.width && c.x + c.width > window.x && c.y < window.y + window.height
                         && c.y + c.height > window.y;
    if (overlap == item->IsVisible())
        return;
    item->SetVisible(overlap);
    if (!notify)
        return;
    if (overlap)
        m_listeners.Notify([item](UIScrollVisibleListener& listener) { listener.OnScrollItemShown(item); });
    else
        m_listeners.Notify([item](UIScrollVisibleListener& listener) { listener.OnScrollItemHidden(item); });
}

void UIScrollVisibleChanger::CheckFullyShown(const PointF& previous, const RectF& window, Widget* item, bool notify)
{
    const RectF c = item->GetRect();
    if (!item->IsVisible() || !Inside(window, c))
        return;
    const bool sameOrigin
        = ScrollController::NearlyEqual(previous.x, window.x) && ScrollController::NearlyEqual(previous.y, window.y);
    const RectF previousWindow { previous.x, previous.y, window.width, window.height };
    if (!sameOrigin && Inside(previousWindow, c))
        return;
    if (notify)
        m_listeners.Notify([item](UIScrollVisibleListener& listener) { listener.OnScrollItemFullyShown(item); });
}

}
