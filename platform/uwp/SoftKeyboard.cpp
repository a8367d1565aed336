#include "platform/uwp/SoftKeyboard.h"

#include "platform/uwp/Win10VirtualKeyboard.h"

namespace Kest {

using TheVesker_WindowsStore::Win10VirtualKeyboard;

void ShowSoftKeyboard()
{
    if (Win10VirtualKeyboard* keyboard = Win10VirtualKeyboard::Current())
        keyboard->Show();
}

void HideSoftKeyboard()
{
    if (Win10VirtualKeyboard* keyboard = Win10VirtualKeyboard::Current())
        keyboard->Hide();
}

void SetSoftKeyboardNumeric(bool numeric)
{
    if (Win10VirtualKeyboard* keyboard = Win10VirtualKeyboard::Current())
        keyboard->SetInputScope(numeric ? Win10VirtualKeyboard::InputScopeDigits : Win10VirtualKeyboard::InputScopeDefault);
}

}
