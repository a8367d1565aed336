#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// Hears a text box's input and changes, each call carrying the id the box
// was made with. The box does not own its listener; the owner keeps it alive
// or clears it. Every operation does nothing by default.
class TextBoxListener {
public:
    // After every key the box receives, whether it used the key or not.
    virtual void OnKey(int id, int key) {}
    // Before a typed character is looked at; setting handled drops it.
    virtual void OnCharInput(int id, int code, bool& handled) {}
    // Before a new text replaces the box's text; setting handled keeps the old one.
    virtual void OnSetText(int id, const StringT<char16_t>& text, bool& handled) {}
    // After every change of the text.
    virtual void OnTextChanged(int id) {}

    virtual ~TextBoxListener() = default;
};

}
