#include "game/app/KeyboardWrapper.h"

#include "engine/text/Encoding.h"
#include "engine/ui/ScreenTextInputListener.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/uwp/Win10VirtualKeyboard.h"

#include <algorithm>
#include <string>

namespace Kest {

namespace {

constexpr int EnterKey = 13;
constexpr int EscapeKey = 27;

std::u16string ToStd(const StringT<char16_t>& text)
{
    return std::u16string(text.c_str(), static_cast<size_t>(text.Size()));
}

}

KeyboardWrapper::~KeyboardWrapper()
{
    Unsubscribe();
}

void KeyboardWrapper::SetScreenTextInput(TheVesker_WindowsStore::Win10VirtualKeyboard* keyboard,
                                         PlatformTextBox* textBox)
{
    Unsubscribe();
    m_keyboard = keyboard;
    m_textBox = textBox;
    m_shown = false;
    if (m_textBox) {
        m_textChangedToken = m_textBox->TextChanged.Add([this](PlatformTextBox&) { OnInputTextChanged(); });
        m_keyDownToken = m_textBox->KeyDown.Add([this](int key) { OnInputKeyDown(key); });
    }
}

void KeyboardWrapper::Unsubscribe()
{
    if (m_textBox) {
        m_textBox->TextChanged.Remove(m_textChangedToken);
        m_textBox->KeyDown.Remove(m_keyDownToken);
    }
    m_textChangedToken = 0;
    m_keyDownToken = 0;
}

void KeyboardWrapper::Show(const ShowRequest& request)
{
    if (!IsAvailable())
        return;
    m_client = request.client;
    if (m_shown)
        return;
    m_keyboard->SetKeyboardKind(request.numeric ? 1 : 0);
    m_keyboard->Show();
    m_shown = true;
    SetText(WideToUtf8(request.text.c_str(), request.text.Size()));
}

void KeyboardWrapper::Hide()
{
    if (!IsAvailable())
        return;
    m_keyboard->Hide();
    m_shown = false;
    m_client = nullptr;
}

void KeyboardWrapper::SetText(const StringT<char>& utf8)
{
    if (!IsAvailable())
        return;
    m_acceptedText = Utf8ToWide(utf8.c_str(), utf8.Size());
    m_writing = true;
    m_textBox->SetText(ToStd(m_acceptedText));
    m_writing = false;
}

void KeyboardWrapper::SetSelection(int32_t start, int32_t end)
{
    if (!IsAvailable())
        return;
    // The hidden box has no caret of its own to move; the selection is kept
    // for whoever dresses the input.
    m_selectionStart = start;
    m_selectionEnd = end;
}

void KeyboardWrapper::AddListener(ScreenTextInputListener* listener)
{
    if (!listener || HasListener(listener))
        return;
    m_listeners.push_back(listener);
}

void KeyboardWrapper::RemoveListener(ScreenTextInputListener* listener)
{
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    if (m_notifyDepth > 0)
        *found = nullptr;
    else
        m_listeners.erase(found);
}

bool KeyboardWrapper::HasListener(const ScreenTextInputListener* listener) const
{
    return listener && std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

template<class F>
void KeyboardWrapper::Notify(F&& call)
{
    ++m_notifyDepth;
    // Listeners added meanwhile are reached too: the walk goes by index.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (ScreenTextInputListener* listener = m_listeners[i])
            call(*listener);
    }
    if (--m_notifyDepth == 0)
        std::erase(m_listeners, nullptr);
}

void KeyboardWrapper::OnInputTextChanged()
{
    if (m_writing || !m_textBox)
        return;
    const std::u16string& typed = m_textBox->GetText();
    const StringT<char> proposal = WideToUtf8(typed.data(), static_cast<int32_t>(typed.size()));
    bool reject = false;
    Notify([&](ScreenTextInputListener& listener) { listener.OnTextChanging(proposal, reject); });
    if (reject) {
        // The input shows the text the game kept.
        m_writing = true;
        m_textBox->SetText(ToStd(m_acceptedText));
        m_writing = false;
        return;
    }
    m_acceptedText = Utf8ToWide(proposal.c_str(), proposal.Size());
    Notify([&](ScreenTextInputListener& listener) { listener.OnTextChanged(proposal); });
}

void KeyboardWrapper::OnInputKeyDown(int virtualKey)
{
    if (virtualKey != EnterKey && virtualKey != EscapeKey)
        return;
    // The keyboard hides itself on both keys.
    m_shown = false;
    if (virtualKey == EnterKey)
        Notify([](ScreenTextInputListener& listener) { listener.OnInputFinished(0); });
}

}
