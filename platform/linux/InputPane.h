#pragma once

#include "platform/linux/PlatformEvent.h"

namespace Kest {

// The system's touch keyboard. A desktop has none: asking it to show does
// nothing and the rectangle it covers stays empty. Tests (and a platform
// that has one) report it with ReportShowing and ReportHiding.
class InputPane {
public:
    struct Rect {
        float x { 0.0f };
        float y { 0.0f };
        float width { 0.0f };
        float height { 0.0f };
    };

    static InputPane& ForCurrentView();

    // The covered area in view pixels.
    Rect GetOccludedRect() const { return m_occluded; }
    // Answers whether a keyboard came up.
    bool TryShow() { ++m_showRequests; return false; }
    bool TryHide() { return false; }
    int GetShowRequestCount() const { return m_showRequests; }

    void ReportShowing(const Rect& occluded);
    void ReportHiding();

    // Both carry the covered area at the time of the event.
    PlatformEvent<const Rect&> Showing;
    PlatformEvent<const Rect&> Hiding;

private:
    Rect m_occluded;
    int m_showRequests { 0 };
};

}
