#pragma once

#include "engine/ui/ScreenTextInput.h"

#include <cstdint>
#include <vector>

namespace TheVesker_WindowsStore {
class Win10VirtualKeyboard;
}

namespace Kest {

class PlatformTextBox;

// The one place through which the game opens, steers and closes the
// platform's on-screen text input (the virtual keyboard over its hidden text
// box), and the fan-out of that input's events to any number of listeners.
// Changes the game makes itself (SetText) are not echoed back to them. The
// application hands it to the text widgets as their on-screen text input.
class KeyboardWrapper : public ScreenTextInput {
public:
    KeyboardWrapper() = default;
    ~KeyboardWrapper() override;
    KeyboardWrapper(const KeyboardWrapper&) = delete;
    KeyboardWrapper& operator=(const KeyboardWrapper&) = delete;

    // The keyboard and the text box it edits; without either there is no
    // input and every command does nothing.
    void SetScreenTextInput(TheVesker_WindowsStore::Win10VirtualKeyboard* keyboard, PlatformTextBox* textBox);

    bool IsAvailable() const override { return m_keyboard && m_textBox; }
    bool IsShown() const override { return IsAvailable() && m_shown; }
    void Show(const ShowRequest& request) override;
    void Hide() override;
    void SetText(const StringT<char>& utf8) override;
    void SetSelection(int32_t start, int32_t end) override;
    // Removal during a notification only clears the listener's slot.
    void AddListener(ScreenTextInputListener* listener) override;
    void RemoveListener(ScreenTextInputListener* listener) override;

    Widget* GetClient() const { return m_client; }
    int32_t GetSelectionStart() const { return m_selectionStart; }
    int32_t GetSelectionEnd() const { return m_selectionEnd; }
    bool HasListener(const ScreenTextInputListener* listener) const;

private:
    void Unsubscribe();
    void OnInputTextChanged();
    void OnInputKeyDown(int virtualKey);
    template<class F>
    void Notify(F&& call);

    TheVesker_WindowsStore::Win10VirtualKeyboard* m_keyboard { nullptr };
    PlatformTextBox* m_textBox { nullptr };
    Widget* m_client { nullptr };
    bool m_shown { false };
    // Set while the wrapper itself writes the text box.
    bool m_writing { false };
    // The last text the listeners accepted, restored when they reject one.
    StringT<char16_t> m_acceptedText;
    int32_t m_selectionStart { 0 };
    int32_t m_selectionEnd { 0 };
    std::vector<ScreenTextInputListener*> m_listeners;
    int32_t m_notifyDepth { 0 };
    int64_t m_textChangedToken { 0 };
    int64_t m_keyDownToken { 0 };
};

}
