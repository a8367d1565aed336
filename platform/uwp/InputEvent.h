#pragma once

#include <cstdint>

namespace TheVesker_WindowsStore {

class TouchIdTable;

// The kinds of pointer records, one numbering for mouse and touch.
enum class InputEventKind : int32_t {
    MouseDown = 1,
    MouseMove = 2,
    MouseUp = 3,
    MouseEnter = 4,
    MouseLeave = 5,
    TouchBegin = 6,
    TouchMove = 7,
    TouchEnd = 8,
};

// One queued piece of input. A handler makes it on whatever thread the
// platform raises the event; the frame hands it to the engine on the UI
// thread. Every record does nothing without an engine application.
class InputEvent {
public:
    virtual ~InputEvent() = default;
    virtual void Dispatch() = 0;
};

// A mouse or pen record; positions are logical units, truncated when handed on.
class MouseEvent : public InputEvent {
public:
    MouseEvent(InputEventKind kind, float x, float y, int32_t button)
        : kind(kind), x(x), y(y), button(button) {}
    void Dispatch() override;

    InputEventKind kind;
    float x;
    float y;
    // 1 left, 2 right, 4 middle, 0 in moves; else the platform's pointer id.
    int32_t button;
};

// A touch record; the touch table turns the platform's pointer id into a
// small engine touch index when it is handed on.
class TouchEvent : public InputEvent {
public:
    TouchEvent(InputEventKind kind, float x, float y, uint32_t pointerId, TouchIdTable* table)
        : kind(kind), x(x), y(y), pointerId(pointerId), table(table) {}
    void Dispatch() override;

    InputEventKind kind;
    float x;
    float y;
    uint32_t pointerId;
    TouchIdTable* table;
};

// A vertical wheel turn in notches (120 platform units each).
class MouseWheelEvent : public InputEvent {
public:
    explicit MouseWheelEvent(float delta) : delta(delta) {}
    void Dispatch() override;

    float delta;
};

// A key press (released 0) or release (released 1), as a virtual-key code.
class KeyEvent : public InputEvent {
public:
    KeyEvent(int32_t key, int32_t released) : key(key), released(released) {}
    void Dispatch() override;

    int32_t key;
    int32_t released;
};

// One character code (a UTF-16 unit).
class CharEvent : public InputEvent {
public:
    explicit CharEvent(uint32_t code) : code(code) {}
    void Dispatch() override;

    uint32_t code;
};

}
