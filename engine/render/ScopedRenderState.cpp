#include "engine/render/ScopedRenderState.h"

#include "engine/render/Canvas.h"

namespace Kest {

ScopedRenderState::ScopedRenderState(Canvas* canvas)
    : m_canvas(canvas)
{
    // The whole matrix is taken even in translation-only form, so a caller
    // that reads the record sees what the canvas holds.
    if (m_canvas)
        m_saved = m_canvas->GetTransform();
}

void ScopedRenderState::Restore() const
{
    if (m_canvas)
        m_canvas->RestoreTransform(m_saved);
}

}
