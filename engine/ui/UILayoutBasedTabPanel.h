#pragma once

#include "engine/ui/UILayoutBasedTab.h"
#include "engine/ui/UIPanel.h"

#include <functional>
#include <vector>

namespace Kest {

// A panel of layout-based tabs of which at most one is selected. Every
// UILayoutBasedTab child is a tab (from a layout file or from AddTab); a tab
// is found by its widget name. Each change of the selection is reported to
// the one callback.
class UILayoutBasedTabPanel : public UIPanel {
    KEST_METAINFO(UILayoutBasedTabPanel, UIPanel)
public:
    UILayoutBasedTabPanel();
    ~UILayoutBasedTabPanel() override;

    void AddChild(Widget* child) override;
    void AddChild(Widget* child, const WidgetAlignment& alignment) override;
    void RemoveChild(Widget* child) override;
    void OnWidgetDestroyed(Widget* widget) override;

    // A new tab owned by the panel, or null (nothing added) when either
    // layout name is empty.
    UILayoutBasedTab* AddTab(const StringT<char>& name, const StringT<char>& checkedLayout,
                             const StringT<char>& uncheckedLayout);
    // Selects the tab of that name; a name the panel does not hold and the
    // tab already selected change nothing and report nothing.
    void SelectTab(const StringT<char>& name);
    void SelectTab(UILayoutBasedTab* tab);

    UILayoutBasedTab* FindTab(const StringT<char>& name) const;
    UILayoutBasedTab* GetSelectedTab() const { return m_selected; }
    int32_t GetTabCount() const { return static_cast<int32_t>(m_tabs.size()); }
    UILayoutBasedTab* GetTabAt(int32_t index) const;

    // Called with the newly selected tab after each change.
    std::function<void(UILayoutBasedTab*)> onTabChanged;

private:
    void TakeIn(Widget* child);
    void Forget(const Widget* widget);

    std::vector<UILayoutBasedTab*> m_tabs;
    UILayoutBasedTab* m_selected { nullptr };
};

}
