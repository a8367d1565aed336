#include "engine/ui/UILayoutBasedTabPanel.h"

#include <algorithm>

namespace Kest {

UILayoutBasedTabPanel::UILayoutBasedTabPanel() = default;

UILayoutBasedTabPanel::~UILayoutBasedTabPanel()
{
    // The panel hands its children to deferred deletion after this body.
    m_tabs.clear();
    m_selected = nullptr;
}

void UILayoutBasedTabPanel::AddChild(Widget* child)
{
    UIPanel::AddChild(child);
    TakeIn(child);
}

void UILayoutBasedTabPanel::AddChild(Widget* child, const WidgetAlignment& alignment)
{
    UIPanel::AddChild(child, alignment);
    TakeIn(child);
}

void UILayoutBasedTabPanel::TakeIn(Widget* child)
{
    if (!Kest::IsKindOf<UILayoutBasedTab>(child) || child->GetParent() != this)
        return;
    auto* tab = static_cast<UILayoutBasedTab*>(child);
    if (std::find(m_tabs.begin(), m_tabs.end(), tab) == m_tabs.end())
        m_tabs.push_back(tab);
}

void UILayoutBasedTabPanel::RemoveChild(Widget* child)
{
    Forget(child);
    UIPanel::RemoveChild(child);
}

void UILayoutBasedTabPanel::OnWidgetDestroyed(Widget* widget)
{
    Forget(widget);
    UIPanel::OnWidgetDestroyed(widget);
}

void UILayoutBasedTabPanel::Forget(const Widget* widget)
{
    auto found = std::find(m_tabs.begin(), m_tabs.end(), widget);
    if (found == m_tabs.end())
        return;
    m_tabs.erase(found);
    if (m_selected == widget)
        m_selected = nullptr;
}

UILayoutBasedTab* UILayoutBasedTabPanel::AddTab(const StringT<char>& name, const StringT<char>& checkedLayout,
                                                const StringT<char>& uncheckedLayout)
{
    if (checkedLayout.IsEmpty() || uncheckedLayout.IsEmpty())
        return nullptr;
    auto* tab = new UILayoutBasedTab(name, checkedLayout, uncheckedLayout);
    AddChild(tab);
    return tab;
}

void UILayoutBasedTabPanel::SelectTab(const StringT<char>& name)
{
    if (UILayoutBasedTab* tab = FindTab(name))
        SelectTab(tab);
}

void UILayoutBasedTabPanel::SelectTab(UILayoutBasedTab* tab)
{
    if (!tab || tab == m_selected || std::find(m_tabs.begin(), m_tabs.end(), tab) == m_tabs.end())
        return;
    if (m_selected)
        m_selected->SetSelected(false);
    m_selected = tab;
    tab->SetSelected(true);
    if (onTabChanged)
        onTabChanged(tab);
}

UILayoutBasedTab* UILayoutBasedTabPanel::FindTab(const StringT<char>& name) const
{
    for (UILayoutBasedTab* tab : m_tabs) {
        if (tab->GetName() == name)
            return tab;
    }
    return nullptr;
}

UILayoutBasedTab* UILayoutBasedTabPanel::GetTabAt(int32_t index) const
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    return m_tabs[static_cast<size_t>(index)];
}

}
