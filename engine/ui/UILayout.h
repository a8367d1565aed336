#pragma once

#include "engine/ui/ButtonListener.h"
#include "engine/ui/UIPanel.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Kest {

class UILayoutAnimationManager;

// The root of one loaded layout: holds the layout's top-level widgets as its
// children, registers and owns them by name, finds any widget of the layout
// by name and class (descending into panels) and keeps their alignment to its
// edges. Button events delivered to a layout are ignored.
class UILayout : public UIWidget, public ButtonListener, public WidgetListener {
    KEST_METAINFO(UILayout, UIWidget)
public:
    UILayout();
    // Deletes the registered widgets at once.
    ~UILayout() override;

    void Draw(Canvas& canvas) override { UIWidget::Draw(canvas); }
    void OnUpdate(float dt) override;
    void SetSize(float width, float height) override;
    void OnAttached() override;
    // Reaches every registered widget; the layout's own mask stays.
    void SetHitMask(UIWidget* mask) override;
    void BindScriptWidget(ButtonListener* listener) override;
    void OnWidgetDestroyed(Widget* widget) override;
    void WriteMetainfo(MetainfoSink& sink) const override;

    void AddWidget(UIWidget* widget);
    void AddWidget(UIWidget* widget, const WidgetAlignment& alignment);
    // The caller owns the widget from then on.
    void RemoveWidget(UIWidget* widget);
    void SetWidgetAlignment(Widget* widget, const WidgetAlignment& alignment);
    const WidgetAlignment& GetWidgetAlignment(const Widget* widget) const { return m_alignment.GetAlignment(widget); }
    void AlignWidget(Widget* widget) { m_alignment.AlignWidget(widget); }
    void AlignAll() { m_alignment.AlignAll(); }
    // Owns a widget of the layout file that has no name entry and no panel
    // to own it (a child of a button, say); it dies with the layout.
    void AdoptWidget(Widget* widget);
    std::vector<UIWidget*> CollectWidgetsBelow(float y) const;
    // Moves the children at or below the widget's bottom edge up by its height.
    void CloseGap(const Widget* widget);
    // Created empty on first request.
    UILayoutAnimationManager* GetAnimationManager();
    UILayoutAnimationManager* FindAnimationManager() const { return m_animations.get(); }

    template<class T>
    T* FindChild(const StringT<char>& name) const;
    template<class T>
    T* FindChild(const char* name) const { return FindChild<T>(StringT<char>(name)); }

    const StringT<char>& GetLayoutName() const { return m_layoutName; }
    void SetLayoutName(const StringT<char>& name) { m_layoutName = name; }
    bool IsRegistered(const UIWidget* widget) const;
    size_t GetRegisteredCount() const { return m_namedWidgets.size(); }

private:
    struct Entry {
        UIWidget* widget { nullptr };
        TokenPtr<WidgetListener> subscription;
    };

    void Unregister(const StringT<char>& name);

    StringT<char> m_layoutName;
    NameMap<Entry> m_namedWidgets;
    NameMap<UIPanel*> m_panels;
    WidgetAlignmentController m_alignment;
    std::unique_ptr<UILayoutAnimationManager> m_animations;
    std::unordered_map<Widget*, TokenPtr<WidgetListener>> m_adopted;
};

template<class T>
T* UILayout::FindChild(const StringT<char>& name) const
{
    auto found = m_namedWidgets.find(name);
    if (found != m_namedWidgets.end())
        return Kest::IsKindOf<T>(found->second.widget) ? static_cast<T*>(found->second.widget) : nullptr;
    for (const auto& [panelName, panel] : m_panels) {
        if (T* result = panel->template FindChild<T>(name))
            return result;
    }
    return nullptr;
}

}
