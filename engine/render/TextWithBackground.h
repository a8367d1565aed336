#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace Kest {

class Canvas;

// Text in the default font on a filled box two pixels larger on every side;
// for labels and debug text. Nothing is drawn without a default font.
void DrawTextWithBackgroundW(Canvas& canvas, const char16_t* text, float x, float y, Color textColor,
                             int32_t flags, Color backgroundColor);
// The same with UTF-8 text.
void DrawTextWithBackground(Canvas& canvas, const char* text, float x, float y, Color textColor, int32_t flags,
                            Color backgroundColor);

}
