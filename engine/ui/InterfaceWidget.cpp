#include "engine/ui/InterfaceWidget.h"

#include "engine/ui/Button.h"

namespace Kest {

InterfaceWidget::InterfaceWidget() = default;

InterfaceWidget::~InterfaceWidget()
{
    m_elements.clear();
    // A button still among the children leaves the list as it dies.
    m_buttons.clear();
}

InterfaceElement* InterfaceWidget::AddElement(std::unique_ptr<InterfaceElement> element)
{
    if (!element)
        return nullptr;
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

Button* InterfaceWidget::AddButton(std::unique_ptr<Button> button)
{
    if (!button)
        return nullptr;
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

void InterfaceWidget::OnUpdate(float dt)
{
    Widget::OnUpdate(dt);
    ComposeOpacity();
    for (const std::unique_ptr<Button>& button : m_buttons)
        button->SetAlpha(m_effectiveOpacity);
    for (const std::unique_ptr<InterfaceElement>& element : m_elements)
        element->SetInheritedOpacity(m_effectiveOpacity);
}

void InterfaceWidget::OnAttached()
{
    Widget::OnAttached();
    for (const std::unique_ptr<Button>& button : m_buttons)
        if (!button->GetParent())
            AddChild(button.get());
}

}
