#pragma once

#include "engine/ui/UIAnimationTimeline.h"

namespace Kest {

// Drives the widget's offset; y grows upward in the data, so it is negated for the widget. Keys hold (time, x, y).
class UITranslateTimeline : public UIKeyedTimeline<3> {
public:
    using UIKeyedTimeline::UIKeyedTimeline;

    void Apply(UIWidget& widget, float time) const override;

    // Keys out of range are ignored.
    void SetFrame(int32_t key, float time, float x, float y);
};

}
