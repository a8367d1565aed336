#include "platform/uwp/Win10VirtualKeyboard.h"

#include "platform/linux/CoreWindow.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/uwp/InputPaneHelper.h"
#include "platform/uwp/PlatformServices.h"
#include "platform/uwp/Win10Window.h"

#include <atomic>
#include <stdexcept>

namespace TheVesker_WindowsStore {

namespace {

std::atomic<Win10VirtualKeyboard*> g_current { nullptr };

constexpr int EscapeKey = 27;
constexpr int EnterKey = 13;

}

Win10VirtualKeyboard::Win10VirtualKeyboard(Kest::PlatformTextBox* textBox, Kest::UiElement* focusTarget)
    : m_helper(std::make_unique<InputPaneHelper>())
    , m_textBox(textBox)
    , m_focusTarget(focusTarget)
{
    m_helper->SubscribeToInputPane(true);
    if (m_textBox) {
        m_helper->AddShowingHandler(m_textBox, [](Kest::UiElement*, const Kest::InputPane::Rect&) {});
        m_keyDownToken = m_textBox->KeyDown.Add([this](int key) { OnTextBoxKeyDown(key); });
        m_keyUpToken = m_textBox->KeyUp.Add([this](int key) { OnTextBoxKeyUp(key); });
    }
    m_helper->SetHidingHandler([](Kest::UiElement*, const Kest::InputPane::Rect&) {});
    g_current.store(this);
}

Win10VirtualKeyboard::~Win10VirtualKeyboard()
{
    Dispose();
}

Win10VirtualKeyboard* Win10VirtualKeyboard::Current()
{
    return g_current.load();
}

void Win10VirtualKeyboard::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    Win10VirtualKeyboard* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    if (m_textBox) {
        m_textBox->KeyDown.Remove(m_keyDownToken);
        m_textBox->KeyUp.Remove(m_keyUpToken);
    }
    m_helper->Dispose();
    m_textBox = nullptr;
    m_focusTarget = nullptr;
    m_window = nullptr;
    TextEntered.Clear();
}

void Win10VirtualKeyboard::Show()
{
    if (!m_textBox || !m_window || !m_window->GetCoreWindow())
        return;
    m_window->GetCoreWindow()->GetDispatcher().RunAsync(Kest::UiDispatcher::Priority::Normal,
                                                        [this]() { ShowNow(); });
}

void Win10VirtualKeyboard::Hide()
{
    if (!m_textBox || !m_window || !m_window->GetCoreWindow())
        return;
    m_window->GetCoreWindow()->GetDispatcher().RunAsync(Kest::UiDispatcher::Priority::Normal,
                                                        [this]() { HideNow(); });
}

void Win10VirtualKeyboard::ShowNow()
{
    if (!m_textBox)
        return;
    try {
        m_textBox->SetVisibility(Kest::UiElement::Visibility::Visible);
        m_textBox->SetIsTabStop(true);
        m_textBox->SetIsTapEnabled(true);
        m_textBox->SetIsHitTestVisible(true);
        m_textBox->Focus(Kest::UiElement::FocusState::Programmatic);
        m_textBox->SetInputScope(m_inputScope);
        Kest::InputPane::ForCurrentView().TryShow();
    } catch (const std::exception& exception) {
        Kest::ReportHandledException(exception, "Win10VirtualKeyboard::Show");
    }
}

void Win10VirtualKeyboard::HideNow()
{
    if (!m_textBox)
        return;
    try {
        m_textBox->SetIsTabStop(false);
        m_textBox->SetIsTapEnabled(false);
        m_textBox->SetIsHitTestVisible(true);
        m_textBox->SetVisibility(Kest::UiElement::Visibility::Collapsed);
        if (m_focusTarget) {
            m_focusTarget->SetVisibility(Kest::UiElement::Visibility::Visible);
            m_focusTarget->SetIsTabStop(true);
            m_focusTarget->SetIsTapEnabled(true);
            m_focusTarget->SetIsHitTestVisible(true);
            m_focusTarget->Focus(Kest::UiElement::FocusState::Pointer);
            m_focusTarget->SetVisibility(Kest::UiElement::Visibility::Collapsed);
        }
    } catch (const std::exception& exception) {
        Kest::ReportHandledException(exception, "Win10VirtualKeyboard::Hide");
    }
}

void Win10VirtualKeyboard::OnTextBoxKeyDown(int virtualKey)
{
    if (virtualKey == EscapeKey || virtualKey == EnterKey)
        Hide();
}

void Win10VirtualKeyboard::OnTextBoxKeyUp(int virtualKey)
{
    if (m_textBox)
        TextEntered.Raise(m_textBox->GetText());
}

Kest::InputPane::Rect Win10VirtualKeyboard::GetOccludedRect() const
{
    const Kest::InputPane::Rect r = m_helper->GetOccludedRect();
    if (r.width < 0.0f || !m_window)
        return r;
    const float s = m_window->GetScaleFactor();
    const float right = r.x + r.width;
    const float bottom = r.y + r.height;
    Kest::InputPane::Rect scaled { r.x * s, r.y * s, right * s - r.x * s, bottom * s - r.y * s };
    if (scaled.width < 0.0f || scaled.height < 0.0f)
        throw std::invalid_argument("Win10VirtualKeyboard: negative occluded rectangle");
    return scaled;
}

}
