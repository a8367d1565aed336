#include "engine/ui/UIScrollInertialMouse.h"

#include "engine/ui/CustomProperties.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/WidgetManager.h"

#include <cmath>

namespace Kest {

namespace {

// Smaller squared remainders of the coast are not worth another frame.
constexpr float CoastRestSquared = 0.01f;
// Coast steps closer than this to the content are checked against the
// settling corrector, farther ones against the drag corrector.
constexpr float SettleReach = 30.0f;

}

UIScrollInertialMouse::~UIScrollInertialMouse() = default;

void UIScrollInertialMouse::SetScrollController(ScrollController* controller)
{
    if (controller == m_controller)
        return;
    m_controllerToken.reset();
    m_controller = controller;
    if (controller)
        m_controllerToken = controller->AddListener(this);
}

void UIScrollInertialMouse::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "AlwaysScroll")
            m_alwaysScroll = PropertyBool(value);
        else if (name == "CleanPressedMouse")
            m_cleanPressedMouse = PropertyBool(value);
        else if (name == "BackgroundClick")
            m_backgroundClick = PropertyBool(value);
    });
}

void UIScrollInertialMouse::OnAttached()
{
    NamedWidget<UIWidget, void>::OnAttached();
    // The manager's hit search must find the overlay above the content.
    SetHitTestable(true);
}

void UIScrollInertialMouse::OnScrollReset()
{
    if (m_controller && m_state != Idle) {
        m_state = Idle;
        m_controller->EndDrag();
    }
}

PointF UIScrollInertialMouse::ToContentPoint(float x, float y) const
{
    const PointF content = m_controller->GetContentPosition(false);
    return { x + GetX() - content.x, y + GetY() - content.y };
}

PointF UIScrollInertialMouse::ToItemPoint(float x, float y, const Widget* item) const
{
    PointF point = LocalToScreen(x, y);
    if (const WidgetContainer* parent = item->GetParent())
        point = parent->ScreenToLocal(point.x, point.y);
    return item->ParentToLocal(point.x, point.y);
}

Widget* UIScrollInertialMouse::PickWidget(float x, float y)
{
    if (m_controller) {
        if (Widget* item = m_controller->FindContentWidgetAt(x, y))
            return item;
    }
    if (!m_backgroundClick)
        return nullptr;
    WidgetManager* manager = GetManager();
    if (!manager)
        return nullptr;
    // Back from content to the pointer's own place (in the parent's
    // coordinates): the widget behind is the one under the pointer, however
    // far the list is scrolled.
    const PointF content = m_controller ? m_controller->GetContentPosition(false) : PointF {};
    PointF screen { x + content.x, y + content.y };
    if (const WidgetContainer* parent = GetParent())
        screen = parent->LocalToScreen(screen.x, screen.y);
    // The overlay must not find itself.
    SetHitTestable(false);
    Widget* behind = manager->FindWidgetAt(screen.x, screen.y);
    SetHitTestable(true);
    return behind;
}

void UIScrollInertialMouse::SetLinkTarget(WidgetLink<Widget>& link, Widget* widget)
{
    if (link.Get() == widget)
        return;
    ReleaseLink(link);
    if (!widget)
        return;
    // Linked first: an enter handler that deletes its widget is then heard.
    link.Set(widget);
    widget->SetHovered(true);
    widget->OnPointerEnter();
}

void UIScrollInertialMouse::ReleaseLink(WidgetLink<Widget>& link)
{
    Widget* widget = link.Get();
    if (!widget)
        return;
    link.Release();
    widget->SetHovered(false);
    widget->OnPointerLeave();
}

void UIScrollInertialMouse::SetState(int32_t state)
{
    if (!m_controller || state == m_state)
        return;
    m_state = state;
    switch (state) {
    case Idle:
        m_controller->EndDrag();
        break;
    case Dragging:
        m_velocity = {};
        m_lastContentPosition = m_controller->GetContentPosition(false);
        m_last = m_current;
        m_controller->BeginDrag();
        if (m_cleanPressedMouse)
            ReleaseLink(m_pressLink);
        break;
    case Coasting: {
        m_coastAmplitude = { m_velocity.x * CoastFactor, m_velocity.y * CoastFactor };
        m_coastTime = 0.0f;
        const PointF content = m_controller->GetContentPosition(false);
        m_coastTarget = { std::round(content.x + m_coastAmplitude.x), std::round(content.y + m_coastAmplitude.y) };
        break;
    }
    default:
        break;
    }
}

void UIScrollInertialMouse::OnPointerDown(float x, float y, int button)
{
    if (!m_controller || button != 1)
        return;
    if (IsAvailable()) {
        Capture();
        m_current = m_last = { x, y };
        m_pressed = true;
        if (m_state != Idle) {
            m_state = Idle;
            m_controller->EndDrag();
        }
    }
    const PointF content = ToContentPoint(x, y);
    SetLinkTarget(m_pressLink, PickWidget(content.x, content.y));
    if (Widget* item = m_pressLink.Get()) {
        const PointF local = ToItemPoint(x, y, item);
        item->OnPointerDown(local.x, local.y, 1);
    }
}

void UIScrollInertialMouse::OnPointerMove(float x, float y)
{
    if (!m_controller)
        return;
    m_current = { x, y };
    if (m_state == Dragging) {
        const PointF d { x - m_last.x, y - m_last.y };
        m_last = { x, y };
        const PointF content = m_controller->GetContentPosition(false);
        m_controller->DragTo(content.x + d.x, content.y + d.y, true);
        return;
    }
    if (m_pressed) {
        const float dx = x - m_last.x;
        const float dy = y - m_last.y;
        if (dx * dx + dy * dy > DragThresholdSquared && (m_controller->CanScroll() || m_alwaysScroll)) {
            SetState(Dragging);
            return;
        }
    }
    const PointF content = ToContentPoint(m_current.x, m_current.y);
    SetLinkTarget(m_hoverLink, PickWidget(content.x, content.y));
    if (Widget* item = m_hoverLink.Get()) {
        const PointF local = ToItemPoint(x, y, item);
        item->OnPointerMove(local.x, local.y);
    }
    // Leaving the pressed item cancels the press.
    if (m_pressLink.Get() != m_hoverLink.Get())
        ReleaseLink(m_pressLink);
}

void UIScrollInertialMouse::OnPointerUp(float x, float y, int button)
{
    if (!m_controller || button != 1)
        return;
    if (Widget* item = m_pressLink.Get()) {
        const PointF local = ToItemPoint(x, y, item);
        item->OnPointerUp(local.x, local.y, 1);
        ReleaseLink(m_pressLink);
    }
    if (!IsAvailable())
        return;
    m_pressed = false;
    // The handler of the item may have taken the controller away.
    if (m_controller && m_state == Dragging)
        SetState(m_velocity.x * m_velocity.x + m_velocity.y * m_velocity.y > CoastSpeedSquared ? Coasting : Idle);
    ReleaseCapture();
}

void UIScrollInertialMouse::OnPointerLeave()
{
    NamedWidget<UIWidget, void>::OnPointerLeave();
    if (m_state == Dragging)
        return;
    ReleaseLink(m_hoverLink);
    ReleaseLink(m_pressLink);
}

void UIScrollInertialMouse::OnUpdate(float dt)
{
    NamedWidget<UIWidget, void>::OnUpdate(dt);
    if (!m_controller)
        return;
    if (m_state == Dragging) {
        if (dt > 0.0f) {
            const PointF position = m_controller->GetContentPosition(false);
            // Measured on the content, not the pointer: a drag the corrector
            // holds back past the ends counts as slower.
            m_velocity.x = (position.x - m_lastContentPosition.x) / dt * VelocityWeight + m_velocity.x * (1.0f - VelocityWeight);
            m_velocity.y = (position.y - m_lastContentPosition.y) / dt * VelocityWeight + m_velocity.y * (1.0f - VelocityWeight);
            m_lastContentPosition = position;
        }
        return;
    }
    if (m_state != Coasting)
        return;
    m_coastTime += dt;
    const float f = std::exp(-2.0f * m_coastTime);
    const PointF off { -m_coastAmplitude.x * f, -m_coastAmplitude.y * f };
    if (off.x * off.x + off.y * off.y > CoastRestSquared) {
        const PointF step { m_coastTarget.x + off.x, m_coastTarget.y + off.y };
        const PointF content = m_controller->GetContentPosition(false);
        const float distance = std::hypot(content.x - step.x, content.y - step.y);
        PointF corrected = step;
        const bool wouldCorrect = m_controller->CorrectPosition(
            corrected, distance <= SettleReach ? ScrollController::KindSettle : ScrollController::KindDrag);
        m_controller->DragTo(step.x, step.y, true);
        if (wouldCorrect)
            EndCoast();
        return;
    }
    m_controller->DragTo(m_coastTarget.x, m_coastTarget.y, true);
    EndCoast();
}

void UIScrollInertialMouse::EndCoast()
{
    // A listener of the last step may have taken the controller away.
    m_state = Idle;
    if (m_controller)
        m_controller->EndDrag();
}

}
