#pragma once

#include "engine/core/Geometry.h"

namespace Kest {

class ScrollController;

// Turns a requested content position into an allowed one. Correctors work
// along the controller's scroll axis, so one piece of arithmetic serves both
// directions; the cross-axis coordinate of a corrected point is always the
// content's current one.
class BaseScrollCorrector {
public:
    BaseScrollCorrector() = default;
    virtual ~BaseScrollCorrector();
    BaseScrollCorrector(const BaseScrollCorrector&) = delete;
    BaseScrollCorrector& operator=(const BaseScrollCorrector&) = delete;

    // Without a controller there is nothing to measure against: (0, 0).
    virtual PointF Correct(float x, float y) const = 0;

    void SetController(ScrollController* controller) { m_controller = controller; }
    ScrollController* GetController() const { return m_controller; }

protected:
    // What a corrector reads before deciding: the target and the content
    // position, main axis first (.x), and the content and viewport lengths
    // along the axis. Needs a controller.
    struct AxisState {
        PointF target;
        PointF position;
        float contentLength { 0.0f };
        float viewportLength { 0.0f };
    };
    AxisState ReadAxisState(float x, float y) const;
    // The point with `mainAxis` on the scroll axis and the content's current
    // cross-axis position, in x/y order again.
    PointF MakeResult(float mainAxis, const AxisState& state) const;

    ScrollController* m_controller { nullptr };
};

}
