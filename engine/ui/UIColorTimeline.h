#pragma once

#include "engine/ui/UIAnimationTimeline.h"

namespace Kest {

// Drives the widget's base colour (r, g, b) and its own alpha (a), each 0..1.
// Keys hold (time, r, g, b, a). Before the first key the colour stays and
// the alpha is 1.
class UIColorTimeline : public UIKeyedTimeline<5> {
public:
    using UIKeyedTimeline::UIKeyedTimeline;

    void Apply(UIWidget& widget, float time) const override;

    // Keys out of range are ignored.
    void SetFrame(int32_t key, float time, float r, float g, float b, float a);
};

}
