#pragma once

#include "platform/linux/UiElement.h"

#include <string>

namespace Kest {

// A one-line text field. The window hands it what the player types and what
// an input method composes while it has the focus; a composition shows in
// the text until it is committed or cancelled.
class PlatformTextBox : public UiElement {
public:
    const std::u16string& GetText() const { return m_text; }
    // Replaces the whole text (a composition in progress is dropped from it)
    // and raises TextChanged when the text differs.
    void SetText(const std::u16string& text);

    int GetInputScope() const { return m_inputScope; }
    void SetInputScope(int nameValue) { m_inputScope = nameValue; }
    bool IsComposing() const { return m_composing; }

    // From the window while the box has the focus. A non-empty composition
    // starts or updates one; an empty one cancels it.
    void OnTextEditing(const std::u16string& composition);
    // Committed text: appended, ending a composition in progress.
    void OnTextInput(const std::u16string& text);
    // Keys pressed and released while the box has the focus (virtual-key codes).
    void OnKey(int virtualKey, bool released);

    PlatformEvent<PlatformTextBox&> TextChanged;
    PlatformEvent<PlatformTextBox&> TextCompositionStarted;
    PlatformEvent<PlatformTextBox&> TextCompositionEnded;
    PlatformEvent<int> KeyDown;
    PlatformEvent<int> KeyUp;

private:
    void ShowText(const std::u16string& text);

    std::u16string m_text;
    // The text without the composition being typed.
    std::u16string m_committed;
    int m_inputScope { 0 };
    bool m_composing { false };
};

}
