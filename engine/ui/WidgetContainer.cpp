#include "engine/ui/WidgetContainer.h"

#include "engine/core/MetainfoSink.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManager.h"

namespace Kest {

namespace {

WidgetContainer* AsContainer(Widget* widget)
{
    return widget;
}

}

WidgetContainer::~WidgetContainer()
{
    for (ChildIterator it = m_children.Begin(); !it.IsAtEnd(); it.Next())
        AsContainer(it.Get())->m_parent = nullptr;
}

void WidgetContainer::AddChild(Widget* child)
{
    if (!child)
        return;
    m_children.PushBack(child);
    AsContainer(child)->m_parent = this;
    if (!m_manager)
        return;
    WidgetManager* manager = m_manager;
    const bool guard = manager->BeginTreeChange();
    Attach(child);
    if (guard)
        manager->RefreshHover();
}

void WidgetContainer::RemoveChild(Widget* child)
{
    if (!child || !m_children.Remove(child))
        return;
    WidgetManager* manager = m_manager;
    const bool guard = manager && manager->BeginTreeChange();
    Detach(child);
    AsContainer(child)->m_parent = nullptr;
    if (guard)
        manager->RefreshHover();
}

void WidgetContainer::RemoveAllChildren(bool deleteChildren, bool recursive)
{
    while (m_children.GetCount() > 0) {
        Widget* child = m_children.GetFirst();
        if (recursive)
            child->RemoveAllChildren(deleteChildren, true);
        RemoveChild(child);
        if (deleteChildren && m_manager)
            WidgetDeletionManager::ScheduleDelete(child);
    }
}

void WidgetContainer::BringToFront(Widget* child)
{
    if (!child || child == m_children.GetLast())
        return;
    m_children.Remove(child);
    m_children.PushBack(child);
}

void WidgetContainer::SendToBack(Widget* child)
{
    if (!child || child == m_children.GetFirst())
        return;
    m_children.Remove(child);
    m_children.PushFront(child);
}

void WidgetContainer::InsertBelow(Widget* child, Widget* reference)
{
    // Taking the child out before knowing where it goes would leave it attached
    // but outside the order, never drawn and never hit.
    if (!child || !reference || child == reference || !m_children.Contains(reference))
        return;
    m_children.Remove(child);
    m_children.InsertBefore(child, reference);
}

void WidgetContainer::InsertAbove(Widget* child, Widget* reference)
{
    if (!child || !reference || child == reference || !m_children.Contains(reference))
        return;
    m_children.Remove(child);
    m_children.InsertAfter(child, reference);
}

Widget* WidgetContainer::FindWidgetAt(float x, float y)
{
    // Most widgets are leaves; they need no walk at all.
    if (m_children.GetEntryCount() == 0)
        return nullptr;
    for (ChildIterator it = m_children.ReverseBegin(); !it.IsAtEnd(); it.Prev()) {
        Widget* child = it.Get();
        if (!child->IsVisible() || !child->IsAttached())
            continue;
        const PointF local = child->ParentToLocal(x, y);
        if (Widget* found = child->FindWidgetAt(local.x, local.y))
            return found;
        if (child->IsHitTestable() && child->HitTest(local.x, local.y))
            return child;
    }
    return nullptr;
}

void WidgetContainer::Update(float dt)
{
    OnUpdate(dt);
    if (m_children.GetEntryCount() == 0)
        return;
    for (ChildIterator it = m_children.Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (!child->IsUpdateSuspended())
            child->Update(dt);
    }
}

void WidgetContainer::Draw(Canvas& canvas)
{
    OnDraw(canvas);
    if (m_children.GetEntryCount() == 0)
        return;
    const CanvasTransform saved = canvas.GetTransform();
    for (ChildIterator it = m_children.Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (!child->IsVisible())
            continue;
        canvas.Translate(child->GetX(), child->GetY());
        child->Draw(canvas);
        canvas.RestoreTransform(saved);
    }
}

bool WidgetContainer::HitTest(float x, float y)
{
    // Compared in the parent's coordinates, in this form, so that results on
    // float edges match everywhere the tree is searched.
    const float px = x + m_x;
    const float py = y + m_y;
    return m_x <= px && m_y <= py && px < m_x + m_width && py < m_y + m_height;
}

PointF WidgetContainer::LocalToParent(float x, float y) const
{
    return { x + m_x, y + m_y };
}

PointF WidgetContainer::ParentToLocal(float x, float y) const
{
    return { x - m_x, y - m_y };
}

PointF WidgetContainer::LocalToScreen(float x, float y) const
{
    if (!m_parent)
        return { x, y };
    return m_parent->LocalToScreen(x + m_x, y + m_y);
}

PointF WidgetContainer::ScreenToLocal(float x, float y) const
{
    if (!m_parent)
        return { x, y };
    const PointF inParent = m_parent->ScreenToLocal(x, y);
    return ParentToLocal(inParent.x, inParent.y);
}

void WidgetContainer::WriteMetainfo(MetainfoSink& sink) const
{
    sink.BeginObject(GetMetainfo()->name);
    WriteRect(sink);
}

void WidgetContainer::WriteRect(MetainfoSink& sink) const
{
    PointF topLeft { 0.0f, 0.0f };
    PointF bottomRight { m_width, m_height };
    if (m_parent) {
        topLeft = m_parent->LocalToScreen(m_x, m_y);
        bottomRight = m_parent->LocalToScreen(m_x + m_width, m_y + m_height);
    }
    sink.WriteFloat("left", topLeft.x);
    sink.WriteFloat("top", topLeft.y);
    sink.WriteFloat("right", bottomRight.x);
    sink.WriteFloat("bottom", bottomRight.y);
}

void WidgetContainer::Attach(Widget* subtree)
{
    WidgetContainer* node = AsContainer(subtree);
    if (!node->m_manager) {
        node->m_manager = m_manager;
        subtree->NotifyAttached();
    }
    for (ChildIterator it = node->m_children.Begin(); !it.IsAtEnd(); it.Next())
        Attach(it.Get());
}

void WidgetContainer::Detach(Widget* subtree)
{
    WidgetContainer* node = AsContainer(subtree);
    if (node->m_manager)
        node->m_manager->ReleaseWidget(subtree);
    for (ChildIterator it = node->m_children.Begin(); !it.IsAtEnd(); it.Next())
        Detach(it.Get());
    if (node->m_manager) {
        subtree->NotifyDetached();
        node->m_manager = nullptr;
    }
}

}
