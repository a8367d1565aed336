#pragma once

#include "platform/linux/InputPane.h"
#include "platform/linux/PlatformEvent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kest {
class PlatformTextBox;
class UiElement;
class Win10Window;
}

namespace TheVesker_WindowsStore {

class InputPaneHelper;

// The handler type of the keyboard's text event: the text box's whole text.
using Win10KeyboardInput = Kest::PlatformEvent<const std::u16string&>;

// The system's touch keyboard for the game's text fields. Showing makes the
// page's hidden text box visible and focused with an input scope that picks
// the keyboard layout, and asks the input pane to show; hiding moves the
// focus to the focus target and collapses the box. Typed text reaches the
// game through the input object, not through this class.
class Win10VirtualKeyboard {
public:
    static constexpr int InputScopeDefault = 0;
    static constexpr int InputScopeDigits = 28;

    // Both may be null; the newest keyboard is the process-wide one.
    Win10VirtualKeyboard(Kest::PlatformTextBox* textBox, Kest::UiElement* focusTarget);
    ~Win10VirtualKeyboard();
    Win10VirtualKeyboard(const Win10VirtualKeyboard&) = delete;
    Win10VirtualKeyboard& operator=(const Win10VirtualKeyboard&) = delete;

    static Win10VirtualKeyboard* Current();

    // Both post their work to the window's UI thread; any thread may call.
    void Show();
    void Hide();
    // Used by the next Show.
    void SetInputScope(int nameValue) { m_inputScope = nameValue; }
    int GetInputScope() const { return m_inputScope; }
    // The keyboard's kind as the engine names it: 1 digits, else default.
    void SetKeyboardKind(int kind) { SetInputScope(kind == 1 ? InputScopeDigits : InputScopeDefault); }
    // The area the pane covers in engine pixels (view pixels times the
    // window's scale); unchanged when empty or without a window. Throws
    // std::invalid_argument for a rectangle that turns negative.
    Kest::InputPane::Rect GetOccludedRect() const;

    void SetWindow(Kest::Win10Window* window) { m_window = window; }
    InputPaneHelper& GetInputPaneHelper() { return *m_helper; }
    void Dispose();

    Win10KeyboardInput TextEntered;

private:
    void ShowNow();
    void HideNow();
    void OnTextBoxKeyDown(int virtualKey);
    void OnTextBoxKeyUp(int virtualKey);

    std::unique_ptr<InputPaneHelper> m_helper;
    Kest::PlatformTextBox* m_textBox { nullptr };
    Kest::UiElement* m_focusTarget { nullptr };
    int m_inputScope { InputScopeDefault };
    Kest::Win10Window* m_window { nullptr };
    int64_t m_keyDownToken { 0 };
    int64_t m_keyUpToken { 0 };
    bool m_disposed { false };
};

}
