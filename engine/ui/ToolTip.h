#pragma once

#include "engine/ui/Widget.h"

namespace Kest {

// A small hint panel that owners put on a screen layer next to what it
// explains. So far it only knows how to take itself off the screen, at once or
// after a delay, so that a hint shown at a tap stays readable for a moment.
class ToolTip : public Widget {
    KEST_METAINFO(ToolTip, Widget)
public:
    ToolTip() = default;
    ~ToolTip() override = default;

    // At or below 0 the tooltip leaves its parent at once; otherwise it leaves
    // by itself once that many seconds of updates have passed.
    void HideAfter(float seconds);
    bool IsHidePending() const { return m_hidePending; }

    void OnUpdate(float dt) override;
    // A tooltip taken off the screen forgets a pending hide, so showing it
    // again does not make it vanish early.
    void OnDetached() override;

private:
    bool m_hidePending { false };
    float m_hideRemaining { 0.0f };
};

}
