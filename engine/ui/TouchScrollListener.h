#pragma once

namespace Kest {

class TouchScrollController;

// Told by a touch scroll controller when its position or first item changed
// and when a scroll gesture (drag, fling or bar drag) has ended.
class TouchScrollListener {
public:
    virtual void OnTouchScroll(TouchScrollController* controller) {}
    virtual void OnTouchScrollFinished(TouchScrollController* controller) {}
    virtual ~TouchScrollListener() = default;
};

}
