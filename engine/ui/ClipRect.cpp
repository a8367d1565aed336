#include "engine/ui/ClipRect.h"

#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Kest {

RectF ClipOfLocalRect(const Canvas& canvas, const RectF& local)
{
    const PointF a = canvas.TransformPoint(local.x, local.y);
    const PointF b = canvas.TransformPoint(local.x + local.width, local.y + local.height);
    RectF clip { std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y) };
    const RectF current = canvas.GetClipRect();
    if (current.width == 0.0f && current.height == 0.0f)
        return clip;
    const float left = std::max(clip.x, current.x);
    const float top = std::max(clip.y, current.y);
    const float right = std::min(clip.x + clip.width, current.x + current.width);
    const float bottom = std::min(clip.y + clip.height, current.y + current.height);
    return right > left && bottom > top ? RectF { left, top, right - left, bottom - top } : RectF {};
}

}
