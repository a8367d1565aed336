#include "engine/ui/UIClipPanel.h"

#include "engine/render/Canvas.h"

#include <algorithm>

namespace Kest {

void UIClipPanel::Draw(Canvas& canvas)
{
    if (!m_clipping) {
        UIPanel::Draw(canvas);
        return;
    }
    canvas.PushState();
    const PointF a = canvas.TransformPoint(0.0f, 0.0f);
    const PointF b = canvas.TransformPoint(GetWidth(), GetHeight());
    RectF clip { std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y) };
    const RectF current = canvas.GetClipRect();
    if (current.width != 0.0f || current.height != 0.0f) {
        const float left = std::max(clip.x, current.x);
        const float top = std::max(clip.y, current.y);
        const float right = std::min(clip.x + clip.width, current.x + current.width);
        const float bottom = std::min(clip.y + clip.height, current.y + current.height);
        clip = right > left && bottom > top ? RectF { left, top, right - left, bottom - top } : RectF {};
    }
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
