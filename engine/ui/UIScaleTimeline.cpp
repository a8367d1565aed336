#include "engine/ui/UIScaleTimeline.h"

#include "engine/ui/UIWidget.h"

namespace Kest {

void UIScaleTimeline::Apply(UIWidget& widget, float time) const
{
    float values[FrameStride - 1];
    if (!SampleAt(time, values)) {
        widget.SetScale(1.0f, 1.0f);
        return;
    }
    widget.SetScale(values[0], values[1]);
}

void UIScaleTimeline::SetFrame(int32_t key, float time, float x, float y)
{
    float* frame = FrameAt(key);
    if (!frame)
        return;
    frame[0] = time;
    frame[1] = x;
    frame[2] = y;
}

}
