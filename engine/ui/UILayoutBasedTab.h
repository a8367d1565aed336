#pragma once

#include "engine/ui/UILayoutBasedWidget.h"

#include <memory>

namespace Kest {

// One tab of a UILayoutBasedTabPanel: its widget name is the tab's name; it
// shows its unchecked layout (the widget's own layout) until selected, then
// its checked layout. A primary click on it asks the panel holding it to
// select it.
class UILayoutBasedTab : public UILayoutBasedWidget {
    KEST_METAINFO(UILayoutBasedTab, UILayoutBasedWidget)
public:
    UILayoutBasedTab();
    // A layout name that loads nothing leaves that state without a layout.
    UILayoutBasedTab(const StringT<char>& name, const StringT<char>& checkedLayout,
                     const StringT<char>& uncheckedLayout);
    ~UILayoutBasedTab() override;

    void SetSize(float width, float height) override;
    void SetHitMask(UIWidget* mask) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    // "checkedLayout" and "uncheckedLayout" (layout names).
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    // Loads both layouts again; the widget takes the unchecked layout's size.
    void SetTabLayouts(const StringT<char>& checkedLayout, const StringT<char>& uncheckedLayout);
    // Shows the layout of the state; only the panel changes the selection.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    UILayout* GetCheckedLayout() const { return m_checkedLayout.get(); }
    UILayout* GetUncheckedLayout() const { return GetLayout(); }

private:
    void ShowState();

    std::unique_ptr<UILayout> m_checkedLayout;
    bool m_selected { false };
    bool m_pressed { false };
};

}
