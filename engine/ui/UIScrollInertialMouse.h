#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Token.h"
#include "engine/ui/BaseNamedObjectProxy.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetLink.h"

namespace Kest {

// The mouse overlay of a scroll view: laid over the content, it turns drags
// into the controller's drag, lets the content coast after a fast release and
// passes hover, presses and releases on to the item under the pointer, so
// buttons inside the list work and a drag that starts on one never clicks it.
// Its own coordinates are taken as those of the scroll view's clip panel.
class UIScrollInertialMouse : public NamedWidget<UIWidget, void>,
                              public ScrollWidgetInterface,
                              public ScrollControllerListener {
    KEST_METAINFO(UIScrollInertialMouse, UIWidget)
public:
    enum State : int32_t { Idle = 0, Dragging = 1, Coasting = 2 };

    // Squared pointer travel (about 7.07 units) that turns a press into a drag.
    static constexpr float DragThresholdSquared = 50.0f;
    // Squared release speed (10 units per second) above which the content coasts.
    static constexpr float CoastSpeedSquared = 100.0f;
    // Share of the release velocity the coast travels.
    static constexpr float CoastFactor = 0.8f;
    // Weight of the newest frame in the smoothed velocity.
    static constexpr float VelocityWeight = 0.8f;

    UIScrollInertialMouse() = default;
    ~UIScrollInertialMouse() override;

    void SetScrollController(ScrollController* controller) override;
    ScrollController* GetScrollController() const { return m_controller; }

    void OnUpdate(float dt) override;
    void OnAttached() override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void OnScrollReset() override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    int32_t GetState() const { return m_state; }
    bool IsPressed() const { return m_pressed; }
    PointF GetVelocity() const { return m_velocity; }
    PointF GetCoastTarget() const { return m_coastTarget; }
    Widget* GetHoveredItem() const { return m_hoverLink.Get(); }
    Widget* GetPressedItem() const { return m_pressLink.Get(); }
    bool GetAlwaysScroll() const { return m_alwaysScroll; }
    void SetAlwaysScroll(bool value) { m_alwaysScroll = value; }
    bool GetCleanPressedMouse() const { return m_cleanPressedMouse; }
    void SetCleanPressedMouse(bool value) { m_cleanPressedMouse = value; }
    bool GetBackgroundClick() const { return m_backgroundClick; }
    void SetBackgroundClick(bool value) { m_backgroundClick = value; }

private:
    // The item at a point of content coordinates, else (with backgroundClick)
    // the widget behind the overlay there.
    Widget* PickWidget(float x, float y);
    PointF ToContentPoint(float x, float y) const;
    PointF ToItemPoint(float x, float y, const Widget* item) const;
    void SetLinkTarget(WidgetLink<Widget>& link, Widget* widget);
    void ReleaseLink(WidgetLink<Widget>& link);
    void SetState(int32_t state);
    void EndCoast();

    bool m_pressed { false };
    PointF m_current;
    PointF m_last;
    PointF m_velocity;
    PointF m_coastAmplitude;
    float m_coastTime { 0.0f };
    PointF m_lastContentPosition;
    PointF m_coastTarget;
    int32_t m_state { Idle };
    bool m_alwaysScroll { false };
    bool m_cleanPressedMouse { true };
    bool m_backgroundClick { false };
    WidgetLink<Widget> m_hoverLink;
    WidgetLink<Widget> m_pressLink;
    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
};

}
