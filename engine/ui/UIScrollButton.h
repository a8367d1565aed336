#pragma once

#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIPanel.h"

namespace Kest {

// A panel (an arrow, say) shown only while the scroll view's content extends
// beyond the window on the button's side. The side is decided once, from the
// button's position in the viewport: the first half along the scroll axis is
// the start side.
class UIScrollButton : public UIPanel, public ScrollWidgetInterface, public ScrollControllerListener {
    KEST_METAINFO(UIScrollButton, UIPanel)
public:
    enum Side : int32_t { SideUndecided = 0, SideStart = 1, SideEnd = 2 };

    UIScrollButton() = default;
    ~UIScrollButton() override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnLayoutChanged() override { UpdateVisibility(); }
    void OnContentChanged(Widget* content) override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    void UpdateVisibility();

    int32_t GetSide() const { return m_side; }
    ScrollController* GetScrollController() const { return m_controller; }

private:
    int32_t m_side { SideUndecided };
    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
    Widget* m_content { nullptr };
};

}
