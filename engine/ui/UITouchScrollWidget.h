#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Token.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetListener.h"

namespace Kest {

// The touch overlay of a scroll view: a drag moves the content and the
// controller settles it at the release; no coasting and no hover. A press
// and release without a drag reach the item under the finger. It does not
// listen to the controller.
class UITouchScrollWidget : public UIWidget, public ScrollWidgetInterface, public WidgetListener {
    KEST_METAINFO(UITouchScrollWidget, UIWidget)
public:
    // Squared finger travel (about 7.07 units) that turns a press into a drag.
    static constexpr float DragThresholdSquared = 50.0f;

    UITouchScrollWidget() = default;
    ~UITouchScrollWidget() override;

    void SetScrollController(ScrollController* controller) override { m_controller = controller; }
    ScrollController* GetScrollController() const { return m_controller; }

    void OnAttached() override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void OnWidgetDetached(Widget* widget) override;
    void OnWidgetDestroyed(Widget* widget) override;

    bool IsDragging() const { return m_dragging; }
    bool IsPressed() const { return m_pressed; }
    Widget* GetPressedChild() const { return m_pressedChild; }
    bool GetAlwaysScroll() const { return m_alwaysScroll; }
    void SetAlwaysScroll(bool value) { m_alwaysScroll = value; }
    bool GetCleanPressedMouse() const { return m_cleanPressedMouse; }
    void SetCleanPressedMouse(bool value) { m_cleanPressedMouse = value; }

private:
    Widget* FindItemAt(float x, float y) const;
    PointF ToItemPoint(float x, float y, const Widget* item) const;
    void ForgetPressedChild();
    void ReleasePressedChild();

    PointF m_pressPoint;
    bool m_dragging { false };
    bool m_pressed { false };
    bool m_alwaysScroll { false };
    bool m_cleanPressedMouse { true };
    Widget* m_pressedChild { nullptr };
    TokenPtr<WidgetListener> m_pressedChildToken;
    ScrollController* m_controller { nullptr };
};

}
