#pragma once

#include "engine/render/CanvasTransform.h"

namespace Kest {

class Canvas;

// Saves a canvas's transform for one block of drawing code and gives it back
// with Restore. Only the transform: blend mode, opacity, draw mode and clip
// changed inside the block stay changed (PushState and PopState save those).
class ScopedRenderState {
public:
    // Without a canvas, Restore does nothing.
    explicit ScopedRenderState(Canvas* canvas);

    void Restore() const;
    const CanvasTransform& GetSaved() const { return m_saved; }

private:
    Canvas* m_canvas { nullptr };
    CanvasTransform m_saved;
};

}
