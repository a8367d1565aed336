#pragma once

namespace Kest {

// Receives the platform's input events, replayed on the main thread through
// the application (GameAppBase::AddInputListener). Positions are in logical
// units, key codes are virtual-key codes, character codes single UTF-16 units,
// buttons 1 left, 2 right, 4 middle. Every operation does nothing by default,
// so a listener overrides only what it cares about.
class InputListener {
public:
    virtual ~InputListener() = default;

    virtual void OnChar(int code) {}
    virtual void OnKeyDown(int key) {}
    virtual void OnKeyUp(int key) {}
    virtual void OnMouseMove(int x, int y) {}
    virtual void OnMouseDown(int x, int y, int button) {}
    virtual void OnMouseUp(int x, int y, int button) {}
    virtual void OnMouseWheel(int notches) {}
    // The pointer entered or left the window.
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnTouchBegin(int touchIndex, int x, int y) {}
    virtual void OnTouchEnd(int touchIndex, int x, int y) {}
    // Never raised by the application; kept for listeners of other sources.
    virtual void OnTouchCancel() {}
    virtual void OnTouchMove(int touchIndex, int x, int y) {}
    // Never raised by the application; kept for listeners of other sources.
    virtual void OnTouchValue(int touchIndex, int value) {}
};

}
