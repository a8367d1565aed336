#include "engine/ui/UITranslateTimeline.h"

#include "engine/ui/UIWidget.h"

namespace Kest {

void UITranslateTimeline::Apply(UIWidget& widget, float time) const
{
    float values[FrameStride - 1];
    if (!SampleAt(time, values)) {
        widget.SetOffset(0.0f, 0.0f);
        return;
    }
    widget.SetOffset(values[0], -values[1]);
}

void UITranslateTimeline::SetFrame(int32_t key, float time, float x, float y)
{
    float* frame = FrameAt(key);
    if (!frame)
        return;
    frame[0] = time;
    frame[1] = x;
    frame[2] = y;
}

}
