#include "engine/ui/UIColorTimeline.h"

#include "engine/core/ArgbColor.h"
#include "engine/ui/UIWidget.h"

namespace Kest {

void UIColorTimeline::Apply(UIWidget& widget, float time) const
{
    float values[FrameStride - 1];
    if (!SampleAt(time, values)) {
        widget.SetAlpha(1.0f);
        return;
    }
    // The alpha goes through the widget's own alpha (clamped there and passed
    // to its children), never into the colour word.
    widget.SetBaseColor(MakeArgbColor(values[0], values[1], values[2], 1.0f));
    widget.SetAlpha(values[3]);
}

void UIColorTimeline::SetFrame(int32_t key, float time, float r, float g, float b, float a)
{
    float* frame = FrameAt(key);
    if (!frame)
        return;
    frame[0] = time;
    frame[1] = r;
    frame[2] = g;
    frame[3] = b;
    frame[4] = a;
}

}
