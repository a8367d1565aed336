#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// A subscriber of the application's on-screen text input (ScreenTextInput).
// Every notification does nothing by default.
class ScreenTextInputListener {
public:
    virtual ~ScreenTextInputListener() = default;

    virtual void OnKeyboardHiding() {}
    virtual void OnKeyboardShown() {}
    // The player's input proposes a new text (UTF-8); setting reject keeps
    // the old one.
    virtual void OnTextChanging(const StringT<char>& text, bool& reject) {}
    virtual void OnTextChanged(const StringT<char>& text) {}
    virtual void OnSelectionChanged(int32_t start, int32_t end) {}
    // Enter on the on-screen input.
    virtual void OnInputFinished(int32_t value) {}
    virtual void OnKeyboardHidden() {}
};

}
