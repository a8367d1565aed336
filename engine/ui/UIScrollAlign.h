#pragma once

#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIWidget.h"

namespace Kest {

// Holds a scroll view's content at this widget's own position (an uncorrected
// jump, so it may lie out of range) until the user first scrolls; then it
// deletes itself and the content moves freely.
class UIScrollAlign : public UIWidget, public ScrollWidgetInterface, public ScrollControllerListener {
    KEST_METAINFO(UIScrollAlign, UIWidget)
public:
    UIScrollAlign() = default;
    ~UIScrollAlign() override;

    void OnAttached() override;
    void SetPosition(float x, float y) override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnContentChanged(Widget* content) override { Align(); }
    void OnControllerDestroyed() override { m_controller = nullptr; }

    ScrollController* GetScrollController() const { return m_controller; }

private:
    void Align();

    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
};

}
