#include "engine/ui/UIPanel.h"

#include "engine/render/Canvas.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <vector>

namespace Kest {

void DrawScaledSubtree(UIWidget& widget, Canvas& canvas)
{
    canvas.PushState();
    struct Restore {
        Canvas& canvas;
        ~Restore() { canvas.PopState(); }
    } restore { canvas };
    const PointF scale = widget.GetScale();
    if (scale.x != 1.0f || scale.y != 1.0f)
        canvas.Transform(scale.x, scale.y, widget.GetWidth() * 0.5f, widget.GetHeight() * 0.5f);
    const PointF offset = widget.GetOffset();
    if (offset.x != 0.0f || offset.y != 0.0f)
        canvas.Translate(offset.x, offset.y);
    widget.UIWidget::Draw(canvas);
}

UIPanel::UIPanel()
{
    SetHitTestable(false);
}

UIPanel::~UIPanel()
{
    m_namedChildren.clear();
    m_panels.clear();
    std::vector<Widget*> owned;
    owned.reserve(m_subscriptions.size());
    for (auto& [widget, token] : m_subscriptions)
        owned.push_back(widget);
    for (Widget* widget : owned) {
        auto found = m_subscriptions.find(widget);
        if (found == m_subscriptions.end())
            continue;
        TokenPtr<WidgetListener> token = std::move(found->second);
        m_subscriptions.erase(found);
        token.reset();
        WidgetDeletionManager::ScheduleDelete(widget);
    }
}

bool UIPanel::Register(Widget* child)
{
    if (!Kest::IsKindOf<UIWidget>(child))
        return false;
    auto* widget = static_cast<UIWidget*>(child);
    if (widget->GetName().IsEmpty())
        return false;
    if (Kest::IsKindOf<UIPanel>(widget))
        m_panels[widget->GetName()] = static_cast<UIPanel*>(widget);
    m_namedChildren[widget->GetName()] = widget;
    return true;
}

bool UIPanel::Unregister(Widget* child)
{
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it) {
        if (it->second == child) {
            m_panels.erase(it);
            break;
        }
    }
    for (auto it = m_namedChildren.begin(); it != m_namedChildren.end(); ++it) {
        if (it->second == child) {
            m_namedChildren.erase(it);
            return true;
        }
    }
    return false;
}

void UIPanel::Subscribe(Widget* child)
{
    if (m_subscriptions.count(child))
        return;
    m_subscriptions[child] = child->AddListener(this);
}

void UIPanel::AddChild(Widget* child)
{
    if (!child)
        return;
    UIWidget::AddChild(child);
    if (Register(child))
        OnNamedChildAdded(child);
    Subscribe(child);
}

void UIPanel::AddChild(Widget* child, const WidgetAlignment& alignment)
{
    if (!child)
        return;
    UIWidget::AddChild(child);
    m_alignment.Add(child, alignment);
    if (Register(child))
        OnAlignedChildAdded(child, alignment);
    Subscribe(child);
}

void UIPanel::RemoveChild(Widget* child)
{
    if (!child)
        return;
    UIWidget::RemoveChild(child);
    m_alignment.Remove(child);
    // The panel stops owning a widget taken out of it: it may live under
    // another parent now and must not be deleted with this panel.
    m_subscriptions.erase(child);
    if (Unregister(child))
        OnNamedChildRemoved(child);
}

void UIPanel::Draw(Canvas& canvas)
{
    DrawScaledSubtree(*this, canvas);
}

void UIPanel::SetSize(float width, float height)
{
    Widget::SetSize(width, height);
    AlignAll();
}

void UIPanel::OnAttached()
{
    AlignAll();
}

void UIPanel::OnWidgetDestroyed(Widget* widget)
{
    Unregister(widget);
    auto found = m_subscriptions.find(widget);
    if (found != m_subscriptions.end()) {
        TokenPtr<WidgetListener> token = std::move(found->second);
        m_subscriptions.erase(found);
        token.reset();
    }
}

void UIPanel::SetWidgetAlignment(Widget* widget, const WidgetAlignment& alignment)
{
    if (!widget || widget->GetParent() != this)
        return;
    const int32_t flags = m_alignment.GetFlags(widget);
    m_alignment.Remove(widget);
    WidgetAlignment changed = alignment;
    changed.flags = flags;
    m_alignment.Add(widget, changed);
}

}
