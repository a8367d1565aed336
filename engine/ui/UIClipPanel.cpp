#include "engine/ui/UIClipPanel.h"

#include "engine/render/Canvas.h"
#include "engine/ui/ClipRect.h"

#include <algorithm>

namespace Kest {

void UIClipPanel::Draw(Canvas& canvas)
{
    if (!m_clipping) {
        UIPanel::Draw(canvas);
        return;
    }
    canvas.PushState();
    const RectF clip = ClipOfLocalRect(canvas, RectF { 0.0f, 0.0f, GetWidth(), GetHeight() });
    if (clip.width > 0.0f && clip.height > 0.0f) {
        canvas.SetClipRect(clip);
        UIPanel::Draw(canvas);
    }
    canvas.PopState();
}

Widget* UIClipPanel::FindWidgetAt(float x, float y)
{
    if (x < 0.0f || y < 0.0f || x >= GetWidth() || y >= GetHeight())
        return nullptr;
    return UIPanel::FindWidgetAt(x, y);
}

}
