#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class ScreenTextInputListener;
class Widget;

// The platform's on-screen text input as the text widgets see it: an input
// they open for themselves, keep in step with their text and caret, and hear
// from while it is up. The application provides it through
// UIServices::screenTextInput; without one the widgets fall back to the
// system's soft keyboard.
class ScreenTextInput {
public:
    struct ShowRequest {
        Widget* client { nullptr };
        bool numeric { false };
        StringT<char16_t> text;
    };

    virtual ~ScreenTextInput() = default;

    // False while the platform gives no input to drive.
    virtual bool IsAvailable() const = 0;
    virtual bool IsShown() const = 0;
    // Stores the client; an input not shown yet takes the numeric mode, is
    // shown and gets the text.
    virtual void Show(const ShowRequest& request) = 0;
    // Hides the input and forgets the client.
    virtual void Hide() = 0;
    virtual void SetText(const StringT<char>& utf8) = 0;
    virtual void SetSelection(int32_t start, int32_t end) = 0;
    // A listener is added once.
    virtual void AddListener(ScreenTextInputListener* listener) = 0;
    virtual void RemoveListener(ScreenTextInputListener* listener) = 0;
};

}
