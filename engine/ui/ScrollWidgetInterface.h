#pragma once

namespace Kest {

class ScrollController;

// Implemented by the widgets that dress a scroll view (inertia, alignment,
// sounds, opacity, visibility, slot limits): the scroll view hands each of
// them its controller when it registers them and again whenever it replaces
// the controller. The controller is never owned by the receiver.
class ScrollWidgetInterface {
public:
    virtual ~ScrollWidgetInterface() = default;

    // Null takes the controller away.
    virtual void SetScrollController(ScrollController* controller) = 0;
};

}
