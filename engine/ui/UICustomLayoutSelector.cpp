#include "engine/ui/UICustomLayoutSelector.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIManager.h"

namespace Kest {

UICustomLayoutSelector::~UICustomLayoutSelector()
{
    DetachCurrent();
}

void UICustomLayoutSelector::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    m_layouts.clear();
    for (const auto& item : properties.GetItems()) {
        const JsonObjectCollection* property = item ? item->AsObject() : nullptr;
        if (!property)
            continue;
        const JsonObject* name = property->Find("name");
        const JsonObject* value = property->Find("value");
        m_layouts[name ? name->ToString() : StringT<char> {}] = value ? value->ToString() : StringT<char> {};
    }
}

void UICustomLayoutSelector::OnAttached()
{
    UIWidget::OnAttached();
    if (m_current && !m_current->GetParent())
        AddChild(m_current.get());
}

void UICustomLayoutSelector::DetachCurrent()
{
    if (m_current) {
        if (WidgetContainer* parent = m_current->GetParent())
            parent->RemoveChild(m_current.get());
    }
}

UILayout* UICustomLayoutSelector::SelectLayout(const StringT<char>& key)
{
    if (m_layouts.empty())
        return nullptr;
    DetachCurrent();
    const auto found = m_layouts.find(key);
    if (found == m_layouts.end())
        return nullptr;
    UIManager* manager = UIManager::GetInstance();
    if (!manager)
        return nullptr;
    if (!m_current || m_current->GetLayoutName() != found->second) {
        std::unique_ptr<UILayout> built = manager->CreateLayout(found->second);
        m_current = std::move(built);
    }
    if (!m_current)
        return nullptr;
    if (m_onLayoutCreated)
        m_onLayoutCreated(m_current.get());
    m_current->SetSize(GetWidth(), GetHeight());
    AddChild(m_current.get());
    return m_current.get();
}

}
