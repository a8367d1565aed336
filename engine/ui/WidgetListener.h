#pragma once

#include "engine/ui/Forward.h"

namespace Kest {

// Observer of one widget. Subscriptions are tokens held by the observer
// (Widget::AddListener). Every event does nothing by default.
class WidgetListener {
public:
    virtual ~WidgetListener() = default;

    virtual void OnWidgetAttached(Widget* widget) {}
    virtual void OnWidgetDetached(Widget* widget) {}
    virtual void OnWidgetDestroyed(Widget* widget) {}
    virtual void OnWidgetPointerEnter(Widget* widget) {}
    virtual void OnWidgetPointerLeave(Widget* widget) {}
    virtual void OnWidgetPointerDown(Widget* widget, float x, float y, int button) {}
    virtual void OnWidgetPointerUp(Widget* widget, float x, float y, int button) {}
};

}
