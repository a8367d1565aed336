#pragma once

namespace Kest {

// The system's on-screen keyboard for widgets that have no text input of
// their own; the game application hands these to the widgets as their soft
// keyboard (UIServices). Without the application's virtual keyboard
// (headless, before the page exists) the calls do nothing.
void ShowSoftKeyboard();
void HideSoftKeyboard();
// The layout of the next keyboard shown: digits, or the default one.
void SetSoftKeyboardNumeric(bool numeric);

}
