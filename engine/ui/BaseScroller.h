#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace Kest {

class ScrollController;

using ScrollStepCallback = std::function<void(const PointF&)>;
using ScrollFinishedCallback = std::function<void()>;

// How a scroll settings slot carries the content to a target point. A scroller
// never moves the content itself: it reports every position it passes through
// to the step callback (the controller applies and announces it) and calls the
// finished callback once it has reported the target.
class BaseScroller {
public:
    BaseScroller() = default;
    virtual ~BaseScroller();
    BaseScroller(const BaseScroller&) = delete;
    BaseScroller& operator=(const BaseScroller&) = delete;

    virtual void ScrollTo(float x, float y) = 0;
    // Per-frame step, seconds; scrollers that finish at once ignore it.
    virtual void Update(float dt) {}

    void SetController(ScrollController* controller) { m_controller = controller; }
    void SetStepCallback(ScrollStepCallback callback) { m_stepCallback = std::move(callback); }
    void SetFinishedCallback(ScrollFinishedCallback callback) { m_finishedCallback = std::move(callback); }

    ScrollController* GetController() const { return m_controller; }
    bool HasStepCallback() const { return static_cast<bool>(m_stepCallback); }
    bool HasFinishedCallback() const { return static_cast<bool>(m_finishedCallback); }

protected:
    // Both call a copy: the receiver may rebind this scroller's callbacks
    // (a listener starting another scroll) while the call is under way.
    void ReportStep(const PointF& point) const;
    void ReportFinished() const;

    ScrollController* m_controller { nullptr };
    ScrollStepCallback m_stepCallback;
    ScrollFinishedCallback m_finishedCallback;
};

}
