#pragma once

#include <cstdint>

namespace Kest {

class UIScroll;

// Turns touches along one axis into scrolling of an adapter list. Positions and
// distances are floats along the scroll axis in the list's units. The list owns
// its scroller and forwards touches and frame updates to it.
class IScroller {
public:
    virtual ~IScroller() = default;

    // The list that receives the scrolling; not owned.
    virtual void SetTarget(UIScroll* scroll) = 0;
    virtual void OnTouchMove(float position) = 0;
    virtual void OnTouchBegin(float position) = 0;
    virtual void OnTouchEnd(float position) = 0;
    // Animated move by whole steps (negative counts go back).
    virtual void ScrollSteps(int32_t count) = 0;
    // Once per frame; animated moves measure time by the application clock.
    virtual void Update() = 0;
    // Animated move by a distance.
    virtual void AnimateBy(float distance) = 0;
    virtual bool IsTouching() const = 0;
};

}
