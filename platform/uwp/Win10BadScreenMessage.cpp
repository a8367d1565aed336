#include "platform/uwp/Win10BadScreenMessage.h"

#include "platform/linux/UiElement.h"

#include <cmath>

namespace TheVesker_WindowsStore {

Win10BadScreenMessage::Win10BadScreenMessage(Kest::UiElement* messageElement, Kest::UiElement* gameElement)
    : m_messageElement(messageElement)
    , m_gameElement(gameElement)
{
    ShowGame();
    auto handler = [this](float width, float height) { WindowSizeChanged(width, height); };
    if (m_messageElement)
        m_messageToken = m_messageElement->SizeChanged.Add(handler);
    if (m_gameElement)
        m_gameToken = m_gameElement->SizeChanged.Add(handler);
}

Win10BadScreenMessage::~Win10BadScreenMessage()
{
    Dispose();
}

void Win10BadScreenMessage::Dispose()
{
    if (m_messageElement)
        m_messageElement->SizeChanged.Remove(m_messageToken);
    if (m_gameElement)
        m_gameElement->SizeChanged.Remove(m_gameToken);
    m_messageElement = nullptr;
    m_gameElement = nullptr;
}

void Win10BadScreenMessage::WindowSizeChanged(float width, float height)
{
    // A zero height has no aspect ratio: the game stays as it is shown.
    if (height <= 0.0f)
        return;
    const long value = std::lround(static_cast<double>(width) * 768.0 / height);
    if (value < MinLogicalWidth)
        ShowMessage();
    else
        ShowGame();
}

bool Win10BadScreenMessage::IsMessageShown() const
{
    return m_messageElement && m_messageElement->IsVisible();
}

void Win10BadScreenMessage::ShowGame()
{
    if (m_gameElement)
        m_gameElement->SetVisibility(Kest::UiElement::Visibility::Visible);
    if (m_messageElement)
        m_messageElement->SetVisibility(Kest::UiElement::Visibility::Collapsed);
}

void Win10BadScreenMessage::ShowMessage()
{
    if (m_gameElement)
        m_gameElement->SetVisibility(Kest::UiElement::Visibility::Collapsed);
    if (m_messageElement)
        m_messageElement->SetVisibility(Kest::UiElement::Visibility::Visible);
}

}
