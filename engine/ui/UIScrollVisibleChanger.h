#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIScrollVisibleListener.h"
#include "engine/ui/UIWidget.h"

#include <vector>

namespace Kest {

// Shows only the items of a scroll view that overlap the visible window
// (touching edges do not overlap) and tells its listeners about items shown,
// hidden and newly wholly visible.
class UIScrollVisibleChanger : public UIWidget, public ScrollWidgetInterface, public ScrollControllerListener {
    KEST_METAINFO(UIScrollVisibleChanger, UIWidget)
public:
    UIScrollVisibleChanger() = default;
    ~UIScrollVisibleChanger() override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnLayoutChanged() override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    [[nodiscard]] TokenPtr<UIScrollVisibleListener> AddListener(UIScrollVisibleListener* listener);
    // Applies the current window again.
    void Refresh(bool notify);
    // The widget's position is taken as a position in the content.
    bool IsFullyVisible(const Widget* widget) const;
    // Origins are the visible window's origins in content coordinates.
    void RefreshWindow(const PointF& previousOrigin, const PointF& origin, bool notify);

    ScrollController* GetScrollController() const { return m_controller; }

private:
    void UpdateItemVisibility(const RectF& window, Widget* item, bool notify);
    void CheckFullyShown(const PointF& previous, const RectF& window, Widget* item, bool notify);

    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
    AutoListenerList<UIScrollVisibleListener> m_listeners;
    std::vector<Widget*> m_snapshot;
};

}
