#include "engine/ui/UILayoutBasedTab.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/ui/CustomProperties.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutBasedTabPanel.h"
#include "engine/ui/UIManager.h"

namespace Kest {

UILayoutBasedTab::UILayoutBasedTab()
{
    // A tab is clicked as a whole, whatever its layouts hold.
    SetHitTestable(true);
    SetReceivesChildPointerEvents(true);
}

UILayoutBasedTab::UILayoutBasedTab(const StringT<char>& name, const StringT<char>& checkedLayout,
                                   const StringT<char>& uncheckedLayout)
    : UILayoutBasedTab()
{
    SetName(name);
    SetTabLayouts(checkedLayout, uncheckedLayout);
}

UILayoutBasedTab::~UILayoutBasedTab()
{
    if (m_checkedLayout) {
        if (WidgetContainer* parent = m_checkedLayout->GetParent())
            parent->RemoveChild(m_checkedLayout.get());
        m_checkedLayout.reset();
    }
}

void UILayoutBasedTab::SetTabLayouts(const StringT<char>& checkedLayout, const StringT<char>& uncheckedLayout)
{
    if (m_checkedLayout) {
        if (WidgetContainer* parent = m_checkedLayout->GetParent())
            parent->RemoveChild(m_checkedLayout.get());
        m_checkedLayout.reset();
    }
    m_checkedLayout = LoadLayoutWidget(checkedLayout);
    if (m_checkedLayout)
        AddChild(m_checkedLayout.get());
    SetLayout(uncheckedLayout);
    if (!GetLayout() && m_checkedLayout)
        SetSize(m_checkedLayout->GetWidth(), m_checkedLayout->GetHeight());
    ShowState();
}

void UILayoutBasedTab::SetSize(float width, float height)
{
    UILayoutBasedWidget::SetSize(width, height);
    if (m_checkedLayout)
        m_checkedLayout->SetSize(width, height);
}

void UILayoutBasedTab::SetHitMask(UIWidget* mask)
{
    UILayoutBasedWidget::SetHitMask(mask);
    if (m_checkedLayout)
        m_checkedLayout->SetHitMask(mask);
}

void UILayoutBasedTab::SetSelected(bool selected)
{
    m_selected = selected;
    ShowState();
}

void UILayoutBasedTab::ShowState()
{
    if (m_checkedLayout)
        m_checkedLayout->SetVisible(m_selected);
    if (UILayout* unchecked = GetLayout())
        unchecked->SetVisible(!m_selected);
}

void UILayoutBasedTab::OnPointerDown(float x, float y, int button)
{
    UILayoutBasedWidget::OnPointerDown(x, y, button);
    if (button == 1)
        m_pressed = true;
}

void UILayoutBasedTab::OnPointerUp(float x, float y, int button)
{
    UILayoutBasedWidget::OnPointerUp(x, y, button);
    if (button != 1 || !m_pressed)
        return;
    m_pressed = false;
    if (Kest::IsKindOf<UILayoutBasedTabPanel>(GetParent()))
        static_cast<UILayoutBasedTabPanel*>(GetParent())->SelectTab(this);
}

void UILayoutBasedTab::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    StringT<char> checked;
    StringT<char> unchecked;
    ForEachCustomProperty(properties, [&](const StringT<char>& name, const JsonObject* value) {
        if (name == "checkedLayout")
            checked = PropertyText(value);
        else if (name == "uncheckedLayout")
            unchecked = PropertyText(value);
    });
    if (!checked.IsEmpty() || !unchecked.IsEmpty())
        SetTabLayouts(checked, unchecked);
}

}
