#pragma once

#include "engine/ui/TextBox.h"

namespace Kest {

// The text field of the invite-friends screens. A press anywhere on it (any
// button, even while locked) takes the focus and brings the on-screen
// keyboard back; Enter puts the keyboard away but leaves the box focused, so
// typing goes on.
class TextBoxA : public TextBox {
public:
    TextBoxA(int id, TextBoxListener* listener);

    void OnKeyDown(int key) override;
    void OnPointerDown(float x, float y, int button) override;

    // Gives the focus up when the box has it (a hidden box must not keep
    // taking keys); a box further down the focus stack just leaves it.
    void LoseFocus();
};

}
