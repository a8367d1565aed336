#pragma once

#include "engine/ui/UILayoutBasedWidget.h"

namespace Kest {

// Layouts name this class beside a scroll view; it behaves exactly like a
// plain layout-based widget.
class UITouchScrollControllerSlider : public UILayoutBasedWidget {
    KEST_METAINFO(UITouchScrollControllerSlider, UILayoutBasedWidget)
public:
    explicit UITouchScrollControllerSlider(const StringT<char>& layoutName = StringT<char> {})
        : UILayoutBasedWidget(layoutName)
    {
    }
};

}
