#include "engine/ui/UIWidgetsContainer.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/ui/CustomProperties.h"

#include <algorithm>

namespace Kest {

UIWidgetsContainer::UIWidgetsContainer() = default;

UIWidgetsContainer::~UIWidgetsContainer()
{
    // The panel hands the children to deferred deletion after this body;
    // their items must be gone before that walk calls RemoveChild.
    m_items.clear();
}

void UIWidgetsContainer::AddChild(Widget* child)
{
    UIPanel::AddChild(child);
    TakeIn(child);
}

void UIWidgetsContainer::AddChild(Widget* child, const WidgetAlignment& alignment)
{
    UIPanel::AddChild(child, alignment);
    TakeIn(child);
}

void UIWidgetsContainer::TakeIn(Widget* child)
{
    if (!Kest::IsKindOf<UIWidget>(child) || child->GetParent() != this)
        return;
    auto* widget = static_cast<UIWidget*>(child);
    if (Holds(widget))
        return;
    auto item = std::make_unique<Item>();
    item->widget = widget;
    item->origin = { widget->GetX(), widget->GetY() };
    m_items.push_back(std::move(item));
    Arrange();
}

void UIWidgetsContainer::AddItem(UIWidget* widget)
{
    if (!widget || Holds(widget))
        return;
    if (WidgetContainer* parent = widget->GetParent())
        parent->RemoveChild(widget);
    AddChild(widget);
}

void UIWidgetsContainer::RemoveChild(Widget* child)
{
    // This is also the path of a widget being destroyed, whose UIWidget part
    // may be gone already: its hit mask is left alone here.
    bool wasLast = false;
    const bool held = DropItem(child, &wasLast);
    UIPanel::RemoveChild(child);
    if (held && (!wasLast || m_relayoutOnRemove))
        Arrange();
}

void UIWidgetsContainer::RemoveItem(UIWidget* widget)
{
    bool wasLast = false;
    if (!DropItem(widget, &wasLast))
        return;
    // The item is gone first, so RemoveChild finds nothing more to do for it.
    if (WidgetContainer* parent = widget->GetParent())
        parent->RemoveChild(widget);
    widget->SetHitMask(nullptr);
    if (!wasLast || m_relayoutOnRemove)
        Arrange();
}

void UIWidgetsContainer::OnWidgetDestroyed(Widget* widget)
{
    bool wasLast = false;
    if (DropItem(widget, &wasLast) && !wasLast)
        Arrange();
    UIPanel::OnWidgetDestroyed(widget);
}

bool UIWidgetsContainer::DropItem(const Widget* widget, bool* wasLast)
{
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [widget](const std::unique_ptr<Item>& item) { return item->widget == widget; });
    if (found == m_items.end())
        return false;
    *wasLast = found + 1 == m_items.end();
    m_items.erase(found);
    return true;
}

void UIWidgetsContainer::Arrange()
{
    float position = 0.0f;
    for (const auto& item : m_items) {
        UIWidget* widget = item->widget;
        if (m_vertical) {
            widget->SetPosition(widget->GetX(), position);
            position += widget->GetHeight() + m_spacing;
        } else {
            widget->SetPosition(position, widget->GetY());
            position += widget->GetWidth() + m_spacing;
        }
    }
}

UIWidget* UIWidgetsContainer::GetItemAt(int32_t index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)]->widget;
}

int32_t UIWidgetsContainer::IndexOf(const UIWidget* widget) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->widget == widget)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void UIWidgetsContainer::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "spacing")
            m_spacing = PropertyFloat(value);
        else if (name == "vertical")
            m_vertical = PropertyBool(value);
        else if (name == "relayoutOnRemove")
            m_relayoutOnRemove = PropertyBool(value);
    });
    // The children of a layout element arrive before its custom properties
    // and were first laid out along the default axis: give them back the
    // cross coordinate the file gave them before laying out for real.
    for (const auto& item : m_items) {
        if (m_vertical)
            item->widget->SetPosition(item->origin.x, item->widget->GetY());
        else
            item->widget->SetPosition(item->widget->GetX(), item->origin.y);
    }
    Arrange();
}

}
