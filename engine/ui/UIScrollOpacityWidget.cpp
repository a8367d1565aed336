#include "engine/ui/UIScrollOpacityWidget.h"

#include "engine/ui/CustomProperties.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <algorithm>

namespace Kest {

UIScrollOpacityWidget::UIScrollOpacityWidget(const StringT<char>& layoutName)
    : UILayoutBasedWidget(layoutName)
{
}

UIScrollOpacityWidget::~UIScrollOpacityWidget() = default;

void UIScrollOpacityWidget::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "MinOffset") {
            m_minOffset = PropertyInt(value);
            m_captureRange = false;
        } else if (name == "MaxOffset") {
            m_maxOffset = PropertyInt(value);
            m_captureRange = false;
        } else if (name == "Infinity") {
            m_infinity = PropertyBool(value);
        } else if (name == "UseOffset") {
            m_useOffset = PropertyBool(value);
        } else if (name == "UseScale") {
            m_useScale = PropertyBool(value);
        }
    });
}

void UIScrollOpacityWidget::SetScrollController(ScrollController* controller)
{
    m_controllerToken.reset();
    m_controller = controller;
    if (m_controller)
        m_controllerToken = m_controller->AddListener(this);
}

void UIScrollOpacityWidget::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    if (!IsAttached() || kind == ScrollController::KindNone || kind == ScrollController::KindInstant || !m_controller
        || !m_active)
        return;
    const int direction = m_controller->GetDirection();
    if (m_captureRange) {
        // The range is where the content stood when the user first touched it.
        m_minOffset = 0;
        m_maxOffset = static_cast<int32_t>(ScrollController::OrderByDirection(oldX, oldY, direction).x);
        m_captureRange = false;
    }
    const int32_t range = m_maxOffset - m_minOffset;
    if (range <= 0)
        return;
    const float along = ScrollController::OrderByDirection(newX, newY, direction).x;
    const float t = std::clamp((along - static_cast<float>(m_minOffset)) / static_cast<float>(range), 0.0f, 1.0f);
    if (m_infinity || t < GetAlpha())
        SetAlpha(t);
    if (m_useOffset)
        SetPosition(GetX() + newX - oldX, GetY() + newY - oldY);
    if (m_useScale)
        SetScale(t, t);
    if (t <= 0.0f && !m_infinity) {
        m_active = false;
        SetVisible(false);
        WidgetDeletionManager::ScheduleDelete(this);
    }
}

}
