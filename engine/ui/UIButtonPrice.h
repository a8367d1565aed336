#pragma once

#include "engine/text/StringT.h"

namespace Kest {

class Image;

// What a button draws beside its caption as a price. The button places the
// caption, the icon and the amount and picks the amount's font; what a price
// is made of, and so how wide it is, which icon it has and how its amount
// reads, is for the code that sets it to say.
class UIButtonPrice {
public:
    virtual ~UIButtonPrice() = default;

    // The width the price takes; the button centres it together with the caption.
    virtual float MeasureWidth() const = 0;
    // Drawn 26 by 26 just after the caption; an empty image draws nothing.
    virtual Image GetIcon() const = 0;
    // Drawn 30 after the icon's left edge.
    virtual StringT<char16_t> GetAmountText() const = 0;
};

}
