#include "engine/ui/TouchScrollController.h"

#include "engine/render/Canvas.h"
#include "engine/ui/ChainScrollBar.h"
#include "engine/ui/TouchScrollListener.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

// A step smaller than this would crawl toward its goal for many frames.
float AtLeastTenth(float d)
{
    return std::fabs(d) < 0.1f ? std::copysign(0.1f, d) : d;
}

}

TouchScrollController::TouchScrollController() = default;

TouchScrollController::~TouchScrollController() = default;

int32_t TouchScrollController::GetVisibleCount() const
{
    if (m_visibleCountOverride > 0)
        return m_visibleCountOverride;
    const int32_t pitch = m_itemSize + m_spacing;
    // A zero pitch has no meaningful count; none is safer than a division fault.
    if (pitch == 0)
        return 0;
    return static_cast<int32_t>(GetViewLength()) / pitch;
}

int32_t TouchScrollController::GetPageItemCount() const
{
    if (m_itemSize == 0)
        return 0;
    return static_cast<int32_t>(std::round(GetViewLength() / static_cast<float>(m_itemSize)));
}

float TouchScrollController::GetProgress() const
{
    const int32_t range = m_itemCount - GetVisibleCount();
    if (m_itemCount <= 0 || range <= 0)
        return 0.0f;
    return std::clamp(m_position / static_cast<float>(range), 0.0f, 1.0f);
}

bool TouchScrollController::CanScroll() const
{
    return m_itemCount >= 1 && (m_index + GetVisibleCount() < m_itemCount || m_index > 0);
}

bool TouchScrollController::CanScrollForward() const
{
    return m_itemCount >= 1 && m_index + GetVisibleCount() < m_itemCount;
}

bool TouchScrollController::CanScrollBack() const
{
    return m_itemCount > 0 && m_index > 0;
}

void TouchScrollController::ScrollForward()
{
    if (!CanScrollForward())
        return;
    ++m_index;
    m_targetIndex = m_index;
    NotifyScroll();
}

void TouchScrollController::ScrollBack()
{
    if (!CanScrollBack())
        return;
    --m_index;
    m_targetIndex = m_index;
    NotifyScroll();
}

void TouchScrollController::SetIndex(int32_t i)
{
    m_index = i < 0 ? 0 : std::min(i, m_itemCount);
    SetPosition(static_cast<float>(i));
    NotifyScroll();
}

void TouchScrollController::SetPosition(float position)
{
    m_position = position;
}

void TouchScrollController::ScrollToOffset(float offset)
{
    const float pitch = GetPitch();
    if (pitch == 0.0f)
        return;
    m_inertia = false;
    m_velocity = 0.0f;
    m_targetIndex = -1;
    SetPosition(offset / pitch);
    m_index = static_cast<int32_t>(std::round(m_position));
    ClampIndex();
    NotifyScroll();
}

void TouchScrollController::Reset()
{
    m_index = 0;
    SetPosition(0.0f);
    m_targetIndex = -1;
    NotifyScroll();
}

void TouchScrollController::ScrollToStart()
{
    m_index = 0;
    SetPosition(0.0f);
    NotifyScroll();
}

void TouchScrollController::AddListener(TouchScrollListener* listener)
{
    if (listener)
        m_listeners.Add(listener);
}

void TouchScrollController::NotifyScroll()
{
    // By index: a listener may add another while being told.
    for (int32_t i = 0; i < m_listeners.Count(); ++i)
        if (TouchScrollListener* listener = m_listeners[i])
            listener->OnTouchScroll(this);
}

void TouchScrollController::NotifyScrollFinished()
{
    for (int32_t i = 0; i < m_listeners.Count(); ++i)
        if (TouchScrollListener* listener = m_listeners[i])
            listener->OnTouchScrollFinished(this);
}

void TouchScrollController::OnAttached()
{
    NamedWidget<Widget, void>::OnAttached();
    SetPosition(static_cast<float>(m_index));
    m_targetIndex = -1;
}

void TouchScrollController::OnDraw(Canvas& canvas)
{
    if (!UIServices::Get().widgetDebugDraw)
        return;
    if (m_dragging)
        canvas.FillRect(0x2000FF00u, 0.0f, 0.0f, GetWidth(), GetHeight());
    canvas.DrawRectOutline(ToColor(0xFF00FF00u), { 0.0f, 0.0f, GetWidth(), GetHeight() });
}

void TouchScrollController::BeginDragSampling()
{
    Capture();
    m_dragSamples.Clear();
    m_dragClock = 0.0f;
}

void TouchScrollController::OnPointerDown(float x, float y, int button)
{
    if (button != 1 || !IsAvailable())
        return;
    // While the manager filters input, only a drag already under way keeps the pointer.
    if (!(m_manager && m_manager->IsInputFilterEnabled())) {
        m_pressed = true;
        m_targetIndex = -1;
        m_pressCoordinate = AxisCoordinate(x, y);
        m_pressPosition = m_position;
        if (m_inertia) {
            m_dragging = true;
            m_scrolling = true;
            m_inertia = false;
            m_velocity = 0.0f;
        }
    }
    if (m_dragging) {
        BeginDragSampling();
        m_dragTarget = m_position;
    }
}

void TouchScrollController::OnPointerMove(float x, float y)
{
    const float c = AxisCoordinate(x, y);
    if (!m_dragging && m_pressed && std::fabs(m_pressCoordinate - c) > DragThreshold) {
        m_dragging = true;
        m_scrolling = true;
        BeginDragSampling();
    }
    if (!m_dragging)
        return;
    m_dragSamples.Add({ c, m_dragClock });
    const float pitch = GetPitch();
    // Measured from the press point, so the pixels before the threshold count too.
    if (pitch != 0.0f)
        m_dragTarget = m_pressPosition - (c - m_pressCoordinate) / pitch;
}

float TouchScrollController::ReleaseVelocity() const
{
    if (m_dragSamples.Count() < 2)
        return 0.0f;
    const DragSample& first = m_dragSamples[0];
    const DragSample& last = m_dragSamples.Last();
    const float span = last.time - first.time;
    // Samples all taken within one frame carry no speed we could trust: no fling.
    if (span <= 0.0f)
        return 0.0f;
    return (last.coordinate - first.coordinate) / span;
}

void TouchScrollController::OnPointerUp(float x, float y, int button)
{
    if (button != 1 || !IsAvailable())
        return;
    if (m_dragging) {
        m_dragging = false;
        ReleaseCapture();
        m_velocity = ReleaseVelocity();
        if (std::fabs(m_velocity) < 1.0f) {
            m_velocity = 0.0f;
            m_index = static_cast<int32_t>(std::round(m_position));
        } else {
            m_inertia = true;
            m_scrolling = true;
        }
    }
    ClampIndex();
    m_pressed = false;
}

void TouchScrollController::OnPointerLeave()
{
    // A drag keeps the pointer through the capture; a mere press is forgotten.
    if (!m_dragging)
        m_pressed = false;
}

void TouchScrollController::OnScrollBarMoved(ChainScrollBar* bar)
{
    if (!bar)
        return;
    if (bar->IsThumbHeld() && !m_barDriven) {
        m_barDriven = true;
        m_scrolling = true;
    }
    if (m_barDriven)
        m_dragTarget = static_cast<float>(m_itemCount - GetVisibleCount()) * bar->GetFraction();
}

void TouchScrollController::OnScrollBarReleased(ChainScrollBar* bar)
{
    if (bar)
        m_barDriven = false;
}

void TouchScrollController::ClampIndex()
{
    // The lower bound wins: when every item fits the last start is negative,
    // and the first item is still the first visible one.
    m_index = std::max(std::min(m_index, m_itemCount - GetVisibleCount()), 0);
}

float TouchScrollController::DampedTarget(float target, float stretch) const
{
    const int32_t visible = GetVisibleCount();
    const float last = static_cast<float>(m_itemCount - visible);
    if (target >= 0.0f && target <= last)
        return target;
    const float edge = (target > last && m_itemCount > visible) ? last : 0.0f;
    if (stretch > 0.001f)
        return edge + (target - edge) * stretch;
    return edge;
}

void TouchScrollController::OnUpdate(float dt)
{
    NamedWidget<Widget, void>::OnUpdate(dt);

    const float oldOffset = GetPixelOffset();
    const int32_t visible = GetVisibleCount();
    const float stretch = visible > 0 ? m_overscroll / static_cast<float>(visible) : 0.0f;
    const float pitch = GetPitch();
    const float viewLength = GetViewLength();
    const float lastStart = static_cast<float>(m_itemCount - visible);

    if (m_dragging) {
        m_dragClock += dt;
        int32_t stale = 0;
        while (stale < m_dragSamples.Count() && m_dragClock - SampleWindow > m_dragSamples[stale].time)
            ++stale;
        for (int32_t i = 0; i < stale; ++i)
            m_dragSamples.RemoveAt(0);
    }

    // How far out of bounds, as a share of the allowance (1 = all used up).
    bool outOfBounds = false;
    float excess = 0.0f;
    if (m_position < 0.0f) {
        outOfBounds = true;
        excess = (stretch > 0.001f && viewLength > 0.0f) ? pitch * -m_position / viewLength / stretch : 1.0f;
    } else if (m_itemCount >= visible && m_position > lastStart) {
        outOfBounds = true;
        excess = (stretch > 0.001f && viewLength > 0.0f) ? pitch * (lastStart - m_position) / viewLength / stretch
                                                         : -1.0f;
    }

    if (m_inertia) {
        float deceleration = FlingDeceleration;
        if (outOfBounds) {
            const float used = std::min(1.0f, std::fabs(excess));
            if (used < 0.999f) {
                deceleration = FlingDeceleration / (1.0f - used);
            } else {
                m_velocity = 0.0f;
                m_inertia = false;
            }
        }
        if (m_inertia) {
            const float before = m_velocity;
            const float after = before > 0.0f ? before - deceleration * dt : before + deceleration * dt;
            if ((before > 0.0f && after < 0.0f) || (before <= 0.0f && after > 0.0f)) {
                m_velocity = 0.0f;
                m_inertia = false;
            } else {
                m_velocity = after;
            }
        }
        if (pitch != 0.0f)
            SetPosition(m_position - m_velocity / pitch * dt);
    } else if (m_barDriven) {
        SetPosition(DampedTarget(m_dragTarget, stretch));
    } else if (m_dragging) {
        const float target = DampedTarget(m_dragTarget, stretch);
        if (m_followSpeed > 0.001f && pitch != 0.0f) {
            if (std::fabs(target - m_position) > 0.001f) {
                const float k = m_followSpeed / pitch * AtLeastTenth(target - m_position);
                const float next = m_position + k * dt;
                SetPosition(next);
                if ((k > 0.0f && next > target) || (k < 0.0f && next < target))
                    SetPosition(target);
            }
        } else {
            SetPosition(target);
        }
    } else {
        float destination;
        if (m_targetIndex >= 0)
            destination = static_cast<float>(m_targetIndex);
        else if (m_position < 0.0f)
            destination = 0.0f;
        else if (m_position - 0.001f > lastStart)
            destination = m_itemCount > visible ? lastStart : 0.0f;
        else
            destination = std::round(m_position);
        destination = std::max(std::min(destination, static_cast<float>(m_itemCount - 1)), 0.0f);
        if (m_snapping && std::fabs(destination - m_position) > 0.001f) {
            const float rate = pitch <= 0.0f ? 0.0f : std::max(0.1f, m_snapSpeed / pitch);
            float next = m_position + rate * AtLeastTenth(destination - m_position) * dt;
            if ((destination > m_position && next > destination) || (destination < m_position && next < destination))
                next = destination;
            SetPosition(next);
            if (std::fabs(next - destination) <= 0.001f)
                m_targetIndex = -1;
        }
    }

    m_index = static_cast<int32_t>(std::round(m_position));
    ClampIndex();
    if (m_targetIndex == m_index && !m_dragging && !m_inertia && !m_barDriven)
        m_targetIndex = -1;

    const float top = m_itemCount >= visible ? lastStart : 0.0f;
    const float bound = m_position + m_overscroll < 0.0f ? -m_overscroll
                        : m_position - m_overscroll > top ? top + m_overscroll
                                                          : m_position;
    if (bound != m_position) {
        SetPosition(bound);
        // A fling put back on the bound would start every frame exactly on
        // it, never count as out of bounds and push against the end until
        // its speed ran out; it ends where it passed the end.
        if (m_inertia) {
            m_inertia = false;
            m_velocity = 0.0f;
        }
    }

    if (m_scrolling && !m_dragging && !m_inertia && !m_barDriven) {
        m_scrolling = false;
        NotifyScrollFinished();
    }
    if (GetPixelOffset() != oldOffset)
        NotifyScroll();
}

}
