#pragma once

#include "engine/text/StringT.h"

namespace Kest {

class Button;
class Product;

// Fills the button's dynamic interface with one line centred in its content
// rectangle: the caption, the product's small icon and the product's amount,
// both texts in the style "BeigeShadow" of the engine's default font. A line
// wider than the content (less a tenth on each side) keeps the icon at full
// size and shrinks both texts by one factor. A product without an icon gets a
// space after the caption instead. The elements are added to what the
// interface already holds. Nothing is added without a default font.
void LayoutGiftLabel(Button& button, const StringT<char16_t>& caption, const Product& productAmount);

}
