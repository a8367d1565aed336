#pragma once

#include "engine/ui/Forward.h"

namespace Kest {

// Observer of a ScrollController. Subscriptions are tokens held by the
// observer (ScrollController::AddListener). Every event does nothing by default.
class ScrollControllerListener {
public:
    virtual ~ScrollControllerListener() = default;

    // The content really moved; kind is the scroll kind of the move (0 none,
    // 1 instant jump, 2 animated scroll, 3 finger drag, 4 settling after a drag).
    virtual void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) {}
    virtual void OnViewportChanged(Widget* viewport) {}
    virtual void OnContentChanged(Widget* content) {}
    // The scroll view's size changed.
    virtual void OnLayoutChanged() {}
    virtual void OnScrollReset() {}
    // The controller is going away; the listener must forget it. Its token is
    // detached right after, so releasing it later changes nothing.
    virtual void OnControllerDestroyed() {}
};

}
