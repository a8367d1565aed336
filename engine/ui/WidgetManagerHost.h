#pragma once

#include "engine/core/InputListener.h"
#include "engine/core/Token.h"

namespace Kest {

class Widget;
struct PointI;
struct RectF;

// What the widget tree's root asks of the program that shows it: the
// application implements it. A manager without a host is a plain tree root
// that receives no input and cannot draw.
class WidgetManagerHost {
public:
    virtual ~WidgetManagerHost() = default;

    // The input fan-out the manager subscribes to.
    [[nodiscard]] virtual TokenPtr<InputListener> AddInputListener(InputListener* listener) = 0;

    // The letterbox offset of the content in surface units, and the scale
    // that turns surface units into logical ones.
    virtual int GetLeftMargin() const = 0;
    virtual int GetTopMargin() const = 0;
    virtual float GetScaleX() const = 0;
    virtual float GetScaleY() const = 0;

    // The widget drawn in place of the system pointer (null: none), the part
    // of it that is drawn and the point of it that sits on the pointer.
    virtual Widget* GetCursorWidget() const = 0;
    virtual const RectF& GetCursorSourceRect() const = 0;
    virtual const PointI& GetCursorHotSpot() const = 0;

    // The width of the drawable in pixels: the pixel scale of the tree is
    // this over its logical width.
    virtual int GetPixelWidth() const = 0;
};

}
