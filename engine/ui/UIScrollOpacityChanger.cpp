#include "engine/ui/UIScrollOpacityChanger.h"

#include "engine/ui/SafeIterableContainer.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/WidgetContainer.h"

#include <algorithm>
#include <vector>

namespace Kest {

UIScrollOpacityChanger::~UIScrollOpacityChanger() = default;

void UIScrollOpacityChanger::SetScrollController(ScrollController* controller)
{
    if (controller == m_controller)
        return;
    m_controllerToken.reset();
    m_controller = controller;
    if (m_controller)
        m_controllerToken = m_controller->AddListener(this);
}

void UIScrollOpacityChanger::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    ApplyOpacity(PointF { -newX, -newY });
}

void UIScrollOpacityChanger::OnLayoutChanged()
{
    if (!m_controller)
        return;
    const PointF position = m_controller->GetContentPosition(false);
    ApplyOpacity(PointF { -position.x, -position.y });
}

void UIScrollOpacityChanger::ApplyOpacity(const PointF& origin)
{
    if (!m_controller)
        return;
    const PointF items = m_controller->GetItemsContainerPosition(false);
    const PointF viewport = m_controller->GetViewportSize(false);
    const RectF window { origin.x - items.x, origin.y - items.y, viewport.x, viewport.y };
    // A snapshot: SetAlpha reaches into the items, which may rearrange the list.
    // Its storage is kept between calls, so a drag frame allocates nothing; a
    // nested call finds it taken and uses storage of its own.
    std::vector<UIWidget*> children = std::move(m_snapshot);
    children.clear();
    for (ChildIterator it = m_controller->GetItemsContainerChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        if (Kest::IsKindOf<UIWidget>(it.Get()))
            children.push_back(static_cast<UIWidget*>(it.Get()));
    }
    for (UIWidget* child : children) {
        const RectF c = child->GetRect();
        const float width = std::min(c.x + c.width, window.x + window.width) - std::max(c.x, window.x);
        const float height = std::min(c.y + c.height, window.y + window.height) - std::max(c.y, window.y);
        const bool overlaps = width >= 0.0f && height >= 0.0f;
        const float area = overlaps ? width * height : 0.0f;
        const float full = c.width * c.height;
        // An item without area has no visible fraction: it is opaque exactly
        // when it lies on or inside the window.
        const float alpha = full > 0.0f ? area / full : (overlaps ? 1.0f : 0.0f);
        child->SetAlpha(alpha);
    }
    m_snapshot = std::move(children);
}

}
