#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace Kest {

class Canvas;

// Draws an animated figure; the owner sets the draw mode (the canvas
// draw-mode flags) and the mode colour it is drawn with.
class AnimationDrawer : public Object {
    KEST_METAINFO(AnimationDrawer, Object)
public:
    AnimationDrawer() = default;
    ~AnimationDrawer() override = default;

    virtual RectF GetBounds() const = 0;
    virtual void Draw(Canvas* canvas, void* extra) = 0;
    virtual void DrawAt(Canvas* canvas, float x, float y, void* extra) = 0;

    int32_t drawMode { 0 };
    uint32_t modeColor { 0 };
};

}
