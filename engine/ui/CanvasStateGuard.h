#pragma once

#include "engine/ui/Widget.h"

namespace Kest {

// For widgets that draw parts of themselves with their effects: pushes the
// canvas state and applies the effects when there are any, and pops the state
// when it ends.
class CanvasStateGuard {
public:
    CanvasStateGuard(CanvasEffectContainer* effects, Canvas& canvas);
    ~CanvasStateGuard();
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

private:
    Canvas* m_canvas { nullptr };
};

}
