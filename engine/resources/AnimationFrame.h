#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Color.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Bitmap;
class Canvas;

// One frame of a frame animation: a rectangle of a page image and where it is
// drawn relative to the drawing point. A plain value; new frames are all zero.
struct AnimationFrame {
    // Draws the frame with its offsets applied; nothing for a null canvas or
    // a frame whose page is not resolved.
    static void Draw(Canvas* canvas, const AnimationFrame& frame, float x, float y, Color color, bool mirror);

    Bitmap* page { nullptr }; // not owned; set when the animation finishes loading
    int32_t pageIndex { 0 };
    StringT<char> name;
    RectI rect;       // in page pixels
    RectI sourceRect; // placement inside the full cell; the image's frame rectangle
    float offsetX { 0.0f };
    float offsetY { 0.0f };
    RectF bounds;
};

}
