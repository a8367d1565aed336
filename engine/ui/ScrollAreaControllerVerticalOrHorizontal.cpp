#include "engine/ui/ScrollAreaControllerVerticalOrHorizontal.h"

#include "engine/ui/UIScrollArea.h"

#include <cmath>

namespace Kest {

ScrollAreaControllerVerticalOrHorizontal::ScrollAreaControllerVerticalOrHorizontal(UIScrollArea& area)
    : m_area(area)
{
    m_horizontalAxis.SetCallback([this](float d) { Coast(d, 0.0f); });
    m_verticalAxis.SetCallback([this](float d) { Coast(0.0f, d); });
}

ScrollAreaControllerVerticalOrHorizontal::~ScrollAreaControllerVerticalOrHorizontal() = default;

void ScrollAreaControllerVerticalOrHorizontal::Coast(float dx, float dy)
{
    // The finger moves the content itself while it is down.
    if (m_pointerDown || m_dragging || (dx == 0.0f && dy == 0.0f))
        return;
    m_area.ScrollBy(dx, dy);
}

void ScrollAreaControllerVerticalOrHorizontal::Reset()
{
    for (InertialAxis* axis : { &m_horizontalAxis, &m_verticalAxis }) {
        axis->EndDrag();
        axis->Reset();
    }
    m_pointerDown = false;
    m_dragging = false;
    m_lastX = 0.0f;
    m_lastY = 0.0f;
}

void ScrollAreaControllerVerticalOrHorizontal::OnPointerDown(float x, float y)
{
    for (InertialAxis* axis : { &m_horizontalAxis, &m_verticalAxis }) {
        axis->EndDrag();
        axis->Reset();
    }
    m_pointerDown = true;
    m_lastX = x;
    m_lastY = y;
}

void ScrollAreaControllerVerticalOrHorizontal::OnPointerMove(float x, float y)
{
    if (!m_pointerDown) {
        m_dragging = false;
    } else {
        if (m_dragging) {
            // Only the chosen axis tracks, so only it scrolls.
            if (m_verticalAxis.IsDragging())
                m_area.ScrollBy(0.0f, (y - m_lastY) * ScrollFactor);
            if (m_horizontalAxis.IsDragging())
                m_area.ScrollBy((x - m_lastX) * ScrollFactor, 0.0f);
        } else {
            const float dx = x - m_lastX;
            const float dy = y - m_lastY;
            // The recognising move scrolls nothing, so the content does not
            // jump by the threshold distance.
            if (dx * dx + dy * dy > DragThresholdSquared) {
                m_dragging = true;
                if (std::fabs(dx) > std::fabs(dy))
                    m_activeAxis = &m_horizontalAxis;
                else if (std::fabs(dx) < std::fabs(dy))
                    m_activeAxis = &m_verticalAxis;
            }
        }
        if (m_dragging && m_activeAxis) {
            m_activeAxis->BeginDrag();
            m_activeAxis->Drag(m_activeAxis == &m_horizontalAxis ? x : y);
        }
    }
    m_lastX = x;
    m_lastY = y;
}

void ScrollAreaControllerVerticalOrHorizontal::OnPointerUp(float x, float y)
{
    if (m_activeAxis)
        m_activeAxis->EndDrag();
    m_pointerDown = false;
    m_dragging = false;
    m_lastX = 0.0f;
    m_lastY = 0.0f;
}

void ScrollAreaControllerVerticalOrHorizontal::Update(float dt)
{
    if (m_activeAxis)
        m_activeAxis->Update(dt);
}

}
