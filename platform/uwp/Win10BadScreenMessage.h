#pragma once

#include <cstdint>

namespace Kest {
class UiElement;
}

namespace TheVesker_WindowsStore {

// Hides the game and shows a message element while the window is too narrow
// for the game's layout: narrower than 1012 logical units at the logical
// height of 768.
class Win10BadScreenMessage {
public:
    static constexpr int MinLogicalWidth = 1012;

    // Shows the game at first and follows the size of both elements.
    Win10BadScreenMessage(Kest::UiElement* messageElement, Kest::UiElement* gameElement);
    ~Win10BadScreenMessage();
    Win10BadScreenMessage(const Win10BadScreenMessage&) = delete;
    Win10BadScreenMessage& operator=(const Win10BadScreenMessage&) = delete;

    // The size of either element changed.
    void WindowSizeChanged(float width, float height);
    bool IsMessageShown() const;
    void Dispose();

private:
    void ShowGame();
    void ShowMessage();

    Kest::UiElement* m_messageElement { nullptr };
    Kest::UiElement* m_gameElement { nullptr };
    int64_t m_messageToken { 0 };
    int64_t m_gameToken { 0 };
};

}
