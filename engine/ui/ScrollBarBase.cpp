#include "engine/ui/ScrollBarBase.h"

#include "engine/render/Canvas.h"
#include "engine/ui/ScrollBarListener.h"
#include "engine/ui/UIWidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kest {

ScrollBarBase::ScrollBarBase(int32_t id, ScrollBarListener* listener)
    : m_id(id)
    , m_listener(listener)
{
}

ScrollBarBase::~ScrollBarBase() = default;

void ScrollBarBase::SetRange(int32_t count, int32_t position)
{
    m_count = count <= 0 ? 1 : count;
    SetPosition(position);
}

void ScrollBarBase::SetPosition(int32_t position)
{
    const int32_t clamped = position < 0 ? 0 : std::min(position, m_count - 1);
    if (clamped == m_position)
        return;
    m_position = clamped;
    if (m_listener && !IsLocked())
        m_listener->OnScrollBarPositionChanged(m_id, m_position);
}

RectF ScrollBarBase::GetThumbRect() const
{
    const float length = GetLength();
    const float start = m_count < 2 ? (length - m_thumbSize) / 2.0f
                                    : (length - m_thumbSize) / static_cast<float>(m_count - 1) * static_cast<float>(m_position);
    if (m_vertical)
        return { 0.0f, start, GetWidth(), m_thumbSize };
    return { start, 0.0f, m_thumbSize, GetHeight() };
}

void ScrollBarBase::OnDraw(Canvas& canvas)
{
    canvas.DrawRectOutline(ToColor(OutlineColor), { 0.0f, 0.0f, GetWidth(), GetHeight() });
    if (IsLocked())
        return;
    canvas.DrawRectOutline(ToColor(m_dragging ? DraggedThumbColor : OutlineColor), GetThumbRect());
}

void ScrollBarBase::OnPointerLeave()
{
    Widget::OnPointerLeave();
    m_dragging = false;
}

void ScrollBarBase::OnPointerMove(float x, float y)
{
    if (m_dragging)
        SetPositionFromPointer(x, y);
}

void ScrollBarBase::OnPointerDown(float x, float y, int button)
{
    Widget::OnPointerDown(x, y, button);
    if (button != 1)
        return;
    const RectF thumb = GetThumbRect();
    if (x >= thumb.x && x < thumb.x + thumb.width && y >= thumb.y && y < thumb.y + thumb.height)
        m_dragging = true;
    m_pressed = true;
}

void ScrollBarBase::OnPointerUp(float x, float y, int button)
{
    Widget::OnPointerUp(x, y, button);
    if (button != 1 || !m_pressed)
        return;
    if (GetLength() == 0.0f)
        return;
    SetPositionFromPointer(x, y);
    m_dragging = false;
}

void ScrollBarBase::SetPositionFromPointer(float x, float y)
{
    const float length = GetLength();
    if (length == 0.0f)
        return;
    const float along = m_vertical ? y : x;
    SetPosition(static_cast<int32_t>(std::trunc(along / length * static_cast<float>(m_count) + 0.5f)));
}

}
