#include "engine/ui/CanvasStateGuard.h"

#include "engine/render/Canvas.h"

namespace Kest {

CanvasStateGuard::CanvasStateGuard(CanvasEffectContainer* effects, Canvas& canvas)
{
    if (!effects || effects->IsEmpty())
        return;
    canvas.PushState();
    for (size_t i = 0; i < effects->GetCount(); ++i)
        effects->Get(i)->Apply(canvas);
    m_canvas = &canvas;
}

CanvasStateGuard::~CanvasStateGuard()
{
    if (m_canvas)
        m_canvas->PopState();
}

}
