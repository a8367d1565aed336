#pragma once

#include "engine/ui/Forward.h"

namespace Kest {

// Observer of a UIScrollVisibleChanger: hears which items the scrolling shows,
// shows wholly and hides. Every event does nothing by default.
class UIScrollVisibleListener {
public:
    virtual void OnScrollItemShown(Widget* item) {}
    virtual void OnScrollItemFullyShown(Widget* item) {}
    virtual void OnScrollItemHidden(Widget* item) {}
    virtual ~UIScrollVisibleListener() = default;
};

}
