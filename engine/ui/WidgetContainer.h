#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/IMetainfoProvider.h"
#include "engine/core/Object.h"
#include "engine/ui/Forward.h"
#include "engine/ui/SafeIterableContainer.h"

namespace Kest {

class Canvas;

// A node of the widget tree: an ordered list of child widgets (z-order, bottom
// first), the parent, the manager of the tree it is attached to, and its
// rectangle in the parent's coordinates. Every walk over the children is
// removal-safe, so handlers may add, remove and reorder children of the list
// being walked. A container does not own its children: they die through
// deferred deletion or through their owners.
class WidgetContainer : public Object, public IMetainfoProvider {
    KEST_METAINFO(WidgetContainer, Object)
public:
    WidgetContainer() = default;
    // Clears the parent link of every remaining child; children are neither
    // detached nor deleted.
    ~WidgetContainer() override;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    // Appends at the top and, when this node is attached, attaches the child's
    // subtree. The caller removes the child from a previous parent first.
    virtual void AddChild(Widget* child);
    virtual void RemoveChild(Widget* child);
    // Removes the children bottom first; with deleteChildren, and only while
    // attached, each goes to deferred deletion.
    virtual void RemoveAllChildren(bool deleteChildren, bool recursive);
    virtual void BringToFront(Widget* child);
    virtual void SendToBack(Widget* child);
    // A reference that is not a child (or is the child itself) changes nothing.
    virtual void InsertBelow(Widget* child, Widget* reference);
    virtual void InsertAbove(Widget* child, Widget* reference);
    // The deepest, top-most visible, attached, hit-testable widget under the
    // point (this node's coordinates); never this node itself.
    virtual Widget* FindWidgetAt(float x, float y);
    virtual void Update(float dt);
    virtual void Draw(Canvas& canvas);
    virtual void OnUpdate(float dt) {}
    virtual void OnDraw(Canvas& canvas) {}
    // Half-open: the right and bottom edges are outside.
    virtual bool HitTest(float x, float y);
    virtual PointF LocalToParent(float x, float y) const;
    virtual PointF ParentToLocal(float x, float y) const;

    bool HitTestPoint(const PointF& point) { return HitTest(point.x, point.y); }

    // Screen coordinates are those of the root's children: the root's own
    // position is never applied.
    PointF LocalToScreen(float x, float y) const;
    PointF ScreenToLocal(float x, float y) const;

    // Class name, then the screen rectangle as "left", "top", "right", "bottom".
    void WriteMetainfo(MetainfoSink& sink) const override;

    // Gives the subtree this node's manager, telling each widget that gets one.
    void Attach(Widget* subtree);
    // Takes the manager from the subtree, children before their parent.
    void Detach(Widget* subtree);

    void SortChildren(SafeIterableContainer<Widget>::Comparator comparator) { m_children.Sort(std::move(comparator)); }

    WidgetManager* GetManager() const { return m_manager; }
    bool IsAttached() const { return m_manager != nullptr; }
    WidgetContainer* GetParent() const { return m_parent; }
    WidgetList<Widget>& GetChildren() { return m_children; }
    const WidgetList<Widget>& GetChildren() const { return m_children; }
    int GetChildCount() const { return m_children.GetCount(); }

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    RectF GetRect() const { return { m_x, m_y, m_width, m_height }; }
    // Moves the node vertically without telling anyone (no subclass hook, no
    // hover refresh): for owners that shift many rows at once.
    void SetYQuietly(float y) { m_y = y; }

protected:
    void WriteRect(MetainfoSink& sink) const;

    WidgetManager* m_manager { nullptr };
    WidgetContainer* m_parent { nullptr };
    // The rectangle before the child list: the hit search reads both for
    // every widget, and they should share cache lines.
    float m_x { 0.0f };
    float m_y { 0.0f };
    float m_width { 0.0f };
    float m_height { 0.0f };
    WidgetList<Widget> m_children;
};

}
