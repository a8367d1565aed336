#pragma once

#include "engine/core/Color.h"
#include "engine/resources/TextLayout.h"

namespace Kest {

class Canvas;

// Draws the positioned lines of one text call for a font. Every font owns one.
class FontTextRenderer {
public:
    virtual ~FontTextRenderer() = default;
    virtual void Draw(const Array<TextRun>& runs, Canvas& canvas, Color color) = 0;
};

}
