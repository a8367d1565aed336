#include "engine/ui/TextBoxA.h"

#include "engine/ui/WidgetManager.h"

namespace Kest {

TextBoxA::TextBoxA(int id, TextBoxListener* listener)
    : TextBox(id, listener)
{
}

void TextBoxA::OnKeyDown(int key)
{
    // Enter only closes the keyboard: the manager's focus stays on the box.
    if (key == KeyEnter)
        OnFocusLost();
    TextBox::OnKeyDown(key);
}

void TextBoxA::OnPointerDown(float x, float y, int button)
{
    RequestFocus();
    // Also when the box already had the focus: a press after Enter must bring
    // the keyboard back.
    TextBoxBase::OnFocusGained();
}

void TextBoxA::LoseFocus()
{
    if (WidgetManager* manager = GetManager())
        manager->RemoveFromFocusStack(this);
}

}
