#pragma once

#include "engine/core/Object.h"

namespace Kest {

class Canvas;

// Changes the canvas state (colour, transform) around a widget's drawing;
// entity effects such as fades and highlights implement it.
class CanvasEffect : public Object {
    KEST_METAINFO(CanvasEffect, Object)
public:
    ~CanvasEffect() override = default;

    virtual void Apply(Canvas& canvas) = 0;
    virtual void Update(float dt) = 0;
};

}
