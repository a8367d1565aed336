#pragma once

#include "engine/ui/UIAnimationTimeline.h"

namespace Kest {

// Drives the widget's scale. Keys hold (time, x, y).
class UIScaleTimeline : public UIKeyedTimeline<3> {
public:
    using UIKeyedTimeline::UIKeyedTimeline;

    void Apply(UIWidget& widget, float time) const override;

    // Keys out of range are ignored.
    void SetFrame(int32_t key, float time, float x, float y);
};

}
