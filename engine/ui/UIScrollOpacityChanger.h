#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIWidget.h"

#include <vector>

namespace Kest {

// Gives every UIWidget item of a scroll view the fraction of its area that
// lies inside the visible window as its alpha.
class UIScrollOpacityChanger : public UIWidget, public ScrollWidgetInterface, public ScrollControllerListener {
    KEST_METAINFO(UIScrollOpacityChanger, UIWidget)
public:
    UIScrollOpacityChanger() = default;
    ~UIScrollOpacityChanger() override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnLayoutChanged() override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    // origin: the visible window's origin in content coordinates.
    void ApplyOpacity(const PointF& origin);

    ScrollController* GetScrollController() const { return m_controller; }

private:
    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
    std::vector<UIWidget*> m_snapshot;
};

}
