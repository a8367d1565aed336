#include "platform/linux/UiElement.h"

namespace Kest {

UiElement* UiElement::s_focused = nullptr;

UiElement::~UiElement()
{
    if (s_focused == this)
        s_focused = nullptr;
}

bool UiElement::Focus(FocusState state)
{
    if (state == FocusState::Unfocused || !IsVisible() || !m_tabStop)
        return false;
    if (s_focused == this)
        return true;
    UiElement* previous = s_focused;
    s_focused = this;
    if (previous)
        previous->LostFocus.Raise(*previous);
    GotFocus.Raise(*this);
    return true;
}

void UiElement::SetActualSize(float width, float height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    SizeChanged.Raise(width, height);
}

}
