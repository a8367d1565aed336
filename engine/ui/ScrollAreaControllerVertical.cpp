#include "engine/ui/ScrollAreaControllerVertical.h"

#include "engine/ui/UIScrollArea.h"

namespace Kest {

ScrollAreaControllerVertical::ScrollAreaControllerVertical(UIScrollArea& area)
    : m_area(area)
{
    m_verticalAxis.SetCallback([this](float d) { Coast(d); });
}

ScrollAreaControllerVertical::~ScrollAreaControllerVertical() = default;

void ScrollAreaControllerVertical::Coast(float dy)
{
    // The finger moves the content itself while it is down.
    if (m_pointerDown || m_dragging || dy == 0.0f)
        return;
    m_area.ScrollBy(0.0f, dy);
}

void ScrollAreaControllerVertical::Reset()
{
    m_verticalAxis.EndDrag();
    m_verticalAxis.Reset();
    m_pointerDown = false;
    m_dragging = false;
    m_lastX = 0.0f;
    m_lastY = 0.0f;
}

void ScrollAreaControllerVertical::OnPointerDown(float x, float y)
{
    m_verticalAxis.EndDrag();
    m_verticalAxis.Reset();
    m_pointerDown = true;
    m_lastX = x;
    m_lastY = y;
}

void ScrollAreaControllerVertical::OnPointerMove(float x, float y)
{
    if (!m_pointerDown) {
        m_dragging = false;
    } else {
        if (m_dragging) {
            if (m_verticalAxis.IsDragging())
                m_area.ScrollBy(0.0f, (y - m_lastY) * ScrollFactor);
        } else {
            const float dx = x - m_lastX;
            const float dy = y - m_lastY;
            // Whatever the direction; the recognising move scrolls nothing.
            if (dx * dx + dy * dy > DragThresholdSquared)
                m_dragging = true;
        }
        if (m_dragging) {
            m_verticalAxis.BeginDrag();
            m_verticalAxis.Drag(y);
        }
    }
    m_lastX = x;
    m_lastY = y;
}

void ScrollAreaControllerVertical::OnPointerUp(float x, float y)
{
    m_verticalAxis.EndDrag();
    m_pointerDown = false;
    m_dragging = false;
    m_lastX = 0.0f;
    m_lastY = 0.0f;
}

void ScrollAreaControllerVertical::Update(float dt)
{
    m_verticalAxis.Update(dt);
}

}
