#pragma once

#include "engine/resources/Image.h"
#include "engine/ui/ScrollBarBase.h"
#include "engine/ui/ScrollBarListener.h"
#include "engine/ui/TouchScrollListener.h"

namespace Kest {

class TouchScrollController;

// A picture-drawn scroll bar kept in step with a TouchScrollController:
// dragging the bar scrolls the controller and the controller's scrolling
// moves the bar. Its value runs 0 .. 100 (the share of the scrollable range).
class SimpleScrollBar : public ScrollBarBase, public TouchScrollListener, public ScrollBarListener {
    KEST_METAINFO(SimpleScrollBar, ScrollBarBase)
public:
    static constexpr int32_t MaximumValue = 100;
    static constexpr uint32_t DebugOutlineColor = 0xFF00FF00u;

    // The thumb is as long as the thumb picture is high and the bar as large
    // as the background picture, each when the picture is not empty.
    SimpleScrollBar(bool vertical, const Image& background, const Image& thumb);
    ~SimpleScrollBar() override;

    // Not owned; the controller never forgets its listeners, so it must not
    // outlive the bar once bound.
    void SetController(TouchScrollController* controller);
    TouchScrollController* GetController() const { return m_controller; }
    // Moves the bar to the controller's fraction (telling nobody back).
    void Refresh();

    void OnDraw(Canvas& canvas) override;

    void OnTouchScroll(TouchScrollController* controller) override;
    void OnScrollBarPositionChanged(int32_t id, int32_t position) override;

private:
    void FollowController();

    TouchScrollController* m_controller { nullptr };
    Image m_background;
    Image m_thumb;
    // Set while the bar moves the controller, and while the controller moves
    // the bar: each side ignores the echo of its own move.
    bool m_barGuard { false };
    bool m_controllerGuard { false };
};

}
