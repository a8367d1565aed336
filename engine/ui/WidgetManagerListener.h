#pragma once

#include "engine/core/Geometry.h"

namespace Kest {

// Observer of the presses and releases the widget manager routes; points are
// in screen coordinates. Every event does nothing by default.
class WidgetManagerListener {
public:
    virtual void OnPointerDown(const PointF& point) {}
    // Before the release reaches any widget.
    virtual void OnBeforePointerUp(const PointF& point) {}
    virtual void OnPointerUp(const PointF& point) {}
    virtual ~WidgetManagerListener() = default;
};

}
