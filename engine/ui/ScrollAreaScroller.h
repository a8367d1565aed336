#pragma once

namespace Kest {

// The gesture controller of a scroll area: the area hands it every press, move
// and release (its own coordinates) and calls Update each frame; the
// controller moves the content only through the area's relative ScrollBy.
// Every operation does nothing by default.
class ScrollAreaScroller {
public:
    virtual ~ScrollAreaScroller() = 0;

    // Ends any drag and any coasting.
    virtual void Reset() {}
    virtual void OnPointerDown(float x, float y) {}
    virtual void OnPointerMove(float x, float y) {}
    virtual void OnPointerUp(float x, float y) {}
    // A drag has been recognised; the area then takes the press back from the content.
    virtual bool IsDragging() const { return false; }
    virtual bool IsPointerDown() const { return false; }
    // dt in seconds.
    virtual void Update(float dt) {}
};

inline ScrollAreaScroller::~ScrollAreaScroller() = default;

}
