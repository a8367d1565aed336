#include "platform/linux/PlatformTextBox.h"

namespace Kest {

void PlatformTextBox::SetText(const std::u16string& text)
{
    m_committed = text;
    ShowText(text);
}

void PlatformTextBox::ShowText(const std::u16string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    TextChanged.Raise(*this);
}

void PlatformTextBox::OnTextEditing(const std::u16string& composition)
{
    if (composition.empty()) {
        if (!m_composing)
            return;
        ShowText(m_committed);
        m_composing = false;
        TextCompositionEnded.Raise(*this);
        return;
    }
    if (!m_composing) {
        m_composing = true;
        TextCompositionStarted.Raise(*this);
    }
    ShowText(m_committed + composition);
}

void PlatformTextBox::OnTextInput(const std::u16string& text)
{
    m_committed += text;
    ShowText(m_committed);
    if (m_composing) {
        m_composing = false;
        TextCompositionEnded.Raise(*this);
    }
}

void PlatformTextBox::OnKey(int virtualKey, bool released)
{
    if (released)
        KeyUp.Raise(virtualKey);
    else
        KeyDown.Raise(virtualKey);
}

}
