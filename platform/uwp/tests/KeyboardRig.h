#pragma once

#include "platform/linux/CoreWindow.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/uwp/Win10VirtualKeyboard.h"
#include "platform/uwp/Win10Window.h"

namespace Kest::Testing {

// The application's on-screen keyboard over a window that is never shown:
// the hidden text box and the focus target start collapsed, and the work the
// keyboard posts to the UI thread runs when a test pumps the dispatcher.
struct KeyboardRig {
    KeyboardRig()
    {
        keyboard.SetWindow(&window);
        textBox.SetVisibility(UiElement::Visibility::Collapsed);
        focusTarget.SetVisibility(UiElement::Visibility::Collapsed);
    }
    ~KeyboardRig() { keyboard.Dispose(); }

    // Runs what the keyboard posted and tells whether it is showing.
    bool Shown()
    {
        coreWindow.GetDispatcher().RunPending();
        return textBox.IsVisible();
    }

    CoreWindow coreWindow { [] {
        CoreWindow::Options o;
        o.createWindow = false;
        return o;
    }() };
    Win10Window window { &coreWindow };
    PlatformTextBox textBox;
    UiElement focusTarget;
    TheVesker_WindowsStore::Win10VirtualKeyboard keyboard { &textBox, &focusTarget };
};

}
