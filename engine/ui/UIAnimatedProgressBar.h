#pragma once

#include "engine/ui/UILayoutBasedWidget.h"

namespace Kest {

// A layout-based bar showing a fraction between 0 and 1 through its
// "progress" child, with a description text. So far only the immediate
// value and the description; the glide to a new value comes later.
class UIAnimatedProgressBar : public UILayoutBasedWidget {
    KEST_METAINFO(UIAnimatedProgressBar, UILayoutBasedWidget)
public:
    explicit UIAnimatedProgressBar(const StringT<char>& layoutName = StringT<char> {})
        : UILayoutBasedWidget(layoutName) { }
    ~UIAnimatedProgressBar() override = default;

    // Clamped to [0, 1].
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // The plain text of the layout's "txtDescription"; nothing without one.
    void SetDescription(const StringT<char16_t>& text);

private:
    float m_value { 0.0f };
};

}
