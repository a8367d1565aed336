#include "engine/ui/SimpleScrollBar.h"

#include "engine/render/Canvas.h"
#include "engine/ui/TouchScrollController.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"

#include <cmath>

namespace Kest {

SimpleScrollBar::SimpleScrollBar(bool vertical, const Image& background, const Image& thumb)
    : ScrollBarBase(0, nullptr)
    , m_background(background)
    , m_thumb(thumb)
{
    SetListener(this);
    SetVertical(vertical);
    if (!m_thumb.IsEmpty())
        SetThumbSize(m_thumb.GetHeight());
    if (!m_background.IsEmpty())
        SetSize(m_background.GetWidth(), m_background.GetHeight());
}

SimpleScrollBar::~SimpleScrollBar() = default;

void SimpleScrollBar::SetController(TouchScrollController* controller)
{
    m_controller = controller;
    // Positions 0 .. 100.
    SetRange(MaximumValue + 1, GetPosition());
    if (!controller)
        return;
    FollowController();
    controller->AddListener(this);
}

void SimpleScrollBar::Refresh()
{
    if (m_controller)
        FollowController();
}

void SimpleScrollBar::FollowController()
{
    // Cleared here rather than only by the echo: an unchanged value tells
    // nobody, and a guard left standing would swallow the next drag of the bar.
    m_controllerGuard = true;
    SetPosition(static_cast<int32_t>(m_controller->GetProgress() * static_cast<float>(MaximumValue)));
    m_controllerGuard = false;
}

void SimpleScrollBar::OnScrollBarPositionChanged(int32_t id, int32_t position)
{
    if (m_controller && !m_controllerGuard) {
        const float range = m_controller->GetContentLength() - m_controller->GetVisibleLength();
        m_barGuard = true;
        m_controller->ScrollToOffset(std::round(range * static_cast<float>(position) / static_cast<float>(MaximumValue)));
        m_barGuard = false;
    }
    m_controllerGuard = false;
}

void SimpleScrollBar::OnTouchScroll(TouchScrollController* controller)
{
    if (controller == m_controller && !m_barGuard)
        FollowController();
    m_barGuard = false;
}

void SimpleScrollBar::OnDraw(Canvas& canvas)
{
    const RectF bounds { 0.0f, 0.0f, GetWidth(), GetHeight() };
    if (!m_background.IsEmpty())
        canvas.DrawImageScaled(m_background, ToColor(0xFFFFFFFFu), bounds);
    if (!IsLocked() && !m_thumb.IsEmpty())
        canvas.DrawImageScaled(m_thumb, ToColor(0xFFFFFFFFu), GetThumbRect());
    if (UIServices::Get().widgetDebugDraw)
        canvas.DrawRectOutline(ToColor(DebugOutlineColor), bounds);
}

}
