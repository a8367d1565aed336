#pragma once

namespace Kest {

// The system's on-screen keyboard for widgets that have no keyboard wrapper
// of their own. Without the application's virtual keyboard (headless, before
// the page exists) the calls do nothing.
void ShowSoftKeyboard();
void HideSoftKeyboard();
// The layout of the next keyboard shown: digits, or the default one.
void SetSoftKeyboardNumeric(bool numeric);

}
