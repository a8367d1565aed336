#pragma once

#include "engine/ui/NameMap.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetAlignmentController.h"

#include <unordered_map>

namespace Kest {

// The container of the layout world: registers its named children (and the
// child panels among them) so that a search by name reaches any depth, keeps
// children aligned to its edges, and owns the children it took in: when the
// panel dies they go to deferred deletion. A child removed from the panel is
// no longer owned by it.
class UIPanel : public UIWidget, public WidgetListener {
    KEST_METAINFO(UIPanel, UIWidget)
public:
    UIPanel();
    ~UIPanel() override;

    void AddChild(Widget* child) override;
    // Adds the child with an alignment record.
    virtual void AddChild(Widget* child, const WidgetAlignment& alignment);
    void RemoveChild(Widget* child) override;
    // Scale and offset about the centre for the whole subtree.
    void Draw(Canvas& canvas) override;
    void SetSize(float width, float height) override;
    void OnAttached() override;

    virtual void OnAlignedChildAdded(Widget* child, const WidgetAlignment& alignment) {}
    virtual void OnNamedChildAdded(Widget* child) {}
    virtual void OnNamedChildRemoved(Widget* child) {}

    void OnWidgetDestroyed(Widget* widget) override;

    void SetWidgetAlignment(Widget* widget, const WidgetAlignment& alignment);
    const WidgetAlignment& GetWidgetAlignment(const Widget* widget) const { return m_alignment.GetAlignment(widget); }
    void AlignWidget(Widget* widget) { m_alignment.AlignWidget(widget); }
    void AlignAll() { m_alignment.AlignAll(); }
    WidgetAlignmentController& GetAlignmentController() { return m_alignment; }

    // A name registered here shadows the sub-panels: a widget of another
    // class under it gives null without searching deeper.
    template<class T>
    T* FindChild(const StringT<char>& name) const;
    template<class T>
    T* FindChild(const char* name) const { return FindChild<T>(StringT<char>(name)); }

    bool Owns(const Widget* widget) const { return m_subscriptions.count(const_cast<Widget*>(widget)) != 0; }
    const NameMap<UIWidget*>& GetNamedChildren() const { return m_namedChildren; }
    const NameMap<UIPanel*>& GetPanels() const { return m_panels; }

private:
    bool Register(Widget* child);
    bool Unregister(Widget* child);
    void Subscribe(Widget* child);

    NameMap<UIWidget*> m_namedChildren;
    NameMap<UIPanel*> m_panels;
    std::unordered_map<Widget*, TokenPtr<WidgetListener>> m_subscriptions;
    WidgetAlignmentController m_alignment;
};

// Scale and offset of a layout-based widget applied to its whole subtree.
void DrawScaledSubtree(UIWidget& widget, Canvas& canvas);

template<class T>
T* UIPanel::FindChild(const StringT<char>& name) const
{
    auto found = m_namedChildren.find(name);
    if (found != m_namedChildren.end())
        return Kest::IsKindOf<T>(found->second) ? static_cast<T*>(found->second) : nullptr;
    for (const auto& [panelName, panel] : m_panels) {
        if (T* result = panel->template FindChild<T>(name))
            return result;
    }
    return nullptr;
}

}
