#include "engine/ui/ScrollController.h"

#include "engine/ui/ScrollSettings.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutBasedWidget.h"
#include "engine/ui/Widget.h"

#include <cmath>

namespace Kest {

namespace {

// Single-precision epsilon and smallest normal value.
constexpr float RelativeEpsilon = 1.1920929e-7f;
constexpr float SmallestNormal = 1.1754944e-38f;

PointF Swapped(PointF pair, bool axisFirst, int direction)
{
    return axisFirst ? ScrollController::OrderByDirection(pair.x, pair.y, direction) : pair;
}

}

ScrollController::ScrollController()
{
    for (int slot = 0; slot < ScrollSettings::SlotCount; ++slot) {
        m_settings[static_cast<size_t>(slot)] = ScrollSettings::Create(slot);
        m_settings[static_cast<size_t>(slot)]->SetController(this);
    }
}

ScrollController::~ScrollController()
{
    m_listeners.Notify([](ScrollControllerListener& listener) { listener.OnControllerDestroyed(); });
    // A slot torn down mid-scroll reports its end to OnScrollFinished; from
    // here on that only forgets the slot, touching neither the dying slot nor
    // the listeners.
    m_tearingDown = true;
    for (size_t slot = m_settings.size(); slot-- > 0;)
        m_settings[slot].reset();
}

void ScrollController::SetContent(Widget* content)
{
    m_content = content;
    DecideDirection();
    m_listeners.Notify([content](ScrollControllerListener& listener) { listener.OnContentChanged(content); });
}

void ScrollController::SetViewport(Widget* viewport)
{
    m_viewport = viewport;
    DecideDirection();
    m_listeners.Notify([viewport](ScrollControllerListener& listener) { listener.OnViewportChanged(viewport); });
}

void ScrollController::SetItemsContainer(Widget* widget)
{
    if (Kest::IsKindOf<UILayoutBasedWidget>(m_content))
        m_itemsContainer = static_cast<UILayoutBasedWidget*>(m_content)->GetLayout();
    else
        m_itemsContainer = widget;
}

void ScrollController::SetForcedDirection(int direction)
{
    m_forcedDirection = direction;
    DecideDirection();
}

void ScrollController::SetAlignment(const StringT<char>& text)
{
    if (text == "Begin")
        m_alignment = AlignBegin;
    else if (text == "End")
        m_alignment = AlignEnd;
    else
        m_alignment = AlignCentre;
}

TokenPtr<ScrollControllerListener> ScrollController::AddListener(ScrollControllerListener* listener)
{
    return m_listeners.AddListener(listener);
}

void ScrollController::ScrollTo(float x, float y, bool correct)
{
    StartScroll(x, y, ScrollSettings::InstantSlot, correct);
}

void ScrollController::ScrollToAnimated(float x, float y, bool correct)
{
    StartScroll(x, y, ScrollSettings::AnimatedSlot, correct);
}

void ScrollController::ScrollToItem(Widget* item, bool correct)
{
    PointF offset;
    if (ComputeItemOffset(item, offset, true))
        StartScroll(offset.x, offset.y, ScrollSettings::InstantSlot, correct);
}

void ScrollController::BeginDrag()
{
    m_dragStart = GetContentPosition(false);
    m_dragging = true;
}

void ScrollController::DragTo(float x, float y, bool correct)
{
    if (m_dragging)
        StartScroll(x, y, ScrollSettings::DragSlot, correct);
}

void ScrollController::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const PointF position = GetContentPosition(false);
    if (!NearlyEqual(position.x, m_dragStart.x) || !NearlyEqual(position.y, m_dragStart.y)) {
        StartScroll(position.x, position.y, ScrollSettings::SettleSlot, true);
        return;
    }
    // The drag slot's steps all completed while the finger moved; left active
    // it would keep IsScrolling true (and the kind "drag") after the finger is
    // gone, for example after a swipe across the scroll axis.
    if (m_activeSettings == GetSettings(ScrollSettings::DragSlot))
        ReleaseActiveSlot();
}

void ScrollController::Revalidate()
{
    const PointF position = GetContentPosition(false);
    StartScroll(position.x, position.y, ScrollSettings::InstantSlot, true);
}

void ScrollController::ResetScroll()
{
    const PointF position = GetContentPosition(false);
    StartScroll(position.x, position.y, ScrollSettings::InstantSlot, true);
    m_activeSettings = nullptr;
    m_listeners.Notify([](ScrollControllerListener& listener) { listener.OnScrollReset(); });
}

void ScrollController::Update(float dt)
{
    if (m_activeSettings)
        m_activeSettings->Update(dt);
}

void ScrollController::NotifyLayoutChanged()
{
    m_listeners.Notify([](ScrollControllerListener& listener) { listener.OnLayoutChanged(); });
}

bool ScrollController::CanScroll() const
{
    if (!m_content || !m_viewport)
        return false;
    switch (m_direction) {
    case DirectionHorizontal:
        return m_content->GetWidth() > m_viewport->GetWidth();
    case DirectionVertical:
        return m_content->GetHeight() > m_viewport->GetHeight();
    default:
        return false;
    }
}

int ScrollController::GetActiveKind() const
{
    for (size_t slot = 0; slot < m_settings.size(); ++slot) {
        if (m_activeSettings && m_activeSettings == m_settings[slot].get())
            return static_cast<int>(slot) + 1;
    }
    return KindNone;
}

PointF ScrollController::GetContentPosition(bool axisFirst) const
{
    const PointF position = m_content ? PointF { m_content->GetX(), m_content->GetY() } : PointF {};
    return Swapped(position, axisFirst, m_direction);
}

PointF ScrollController::GetContentSize(bool axisFirst) const
{
    const PointF size = m_content ? PointF { m_content->GetWidth(), m_content->GetHeight() } : PointF {};
    return Swapped(size, axisFirst, m_direction);
}

PointF ScrollController::GetViewportSize(bool axisFirst) const
{
    const PointF size = m_viewport ? PointF { m_viewport->GetWidth(), m_viewport->GetHeight() } : PointF {};
    return Swapped(size, axisFirst, m_direction);
}

PointF ScrollController::GetItemsContainerPosition(bool axisFirst) const
{
    if (!m_itemsContainer || m_itemsContainer == m_content)
        return {};
    return Swapped(PointF { m_itemsContainer->GetX(), m_itemsContainer->GetY() }, axisFirst, m_direction);
}

WidgetList<Widget>& ScrollController::GetItemsContainerChildren() const
{
    // Shared by every controller without items; main thread only, like the rest.
    static WidgetList<Widget> empty;
    return m_itemsContainer ? m_itemsContainer->GetChildren() : empty;
}

Widget* ScrollController::FindContentWidgetAt(float x, float y) const
{
    return m_content ? m_content->FindWidgetAt(x, y) : nullptr;
}

PointF ScrollController::OrderByDirection(float a, float b, int direction)
{
    return direction == DirectionVertical ? PointF { b, a } : PointF { a, b };
}

bool ScrollController::NearlyEqual(float a, float b)
{
    const float difference = std::fabs(a - b);
    return difference <= std::fabs(a + b) * RelativeEpsilon || difference < SmallestNormal;
}

bool ScrollController::ComputeItemOffset(Widget* item, PointF& out, bool toViewportCentre) const
{
    if (!item || !m_viewport)
        return false;
    bool found = false;
    for (ChildIterator it = GetItemsContainerChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        if (it.Get() == item) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    out = PointF { -(item->GetX() + item->GetWidth() * 0.5f), -(item->GetY() + item->GetHeight() * 0.5f) };
    if (toViewportCentre) {
        out.x += m_viewport->GetX() + m_viewport->GetWidth() * 0.5f;
        out.y += m_viewport->GetY() + m_viewport->GetHeight() * 0.5f;
    }
    return true;
}

bool ScrollController::CorrectPosition(PointF& point, int kind) const
{
    const ScrollSettings* settings = GetSettings(kind - 1);
    if (!settings)
        return false;
    const PointF corrected = settings->Correct(point.x, point.y);
    if (NearlyEqual(corrected.x, point.x) && NearlyEqual(corrected.y, point.y))
        return false;
    point = corrected;
    return true;
}

ScrollSettings* ScrollController::GetSettings(int slot) const
{
    if (slot < 0 || slot >= ScrollSettings::SlotCount)
        return nullptr;
    return m_settings[static_cast<size_t>(slot)].get();
}

void ScrollController::StartScroll(float x, float y, int slot, bool correct)
{
    ScrollSettings* settings = GetSettings(slot);
    m_activeSettings = settings;
    settings->SetStepCallback([this](const PointF& point) { OnScrollerStep(point); });
    settings->SetFinishedCallback([this, settings] { OnScrollFinished(settings); });
    settings->Start(x, y, correct);
}

void ScrollController::DecideDirection()
{
    if (!m_content || !m_viewport)
        return;
    if (m_forcedDirection != DirectionAuto)
        m_direction = m_forcedDirection;
    else
        m_direction = NearlyEqual(m_content->GetHeight(), m_viewport->GetHeight()) ? DirectionHorizontal : DirectionVertical;
}

void ScrollController::ReleaseActiveSlot()
{
    if (!m_activeSettings)
        return;
    m_activeSettings->SetStepCallback(nullptr);
    m_activeSettings->SetFinishedCallback(nullptr);
    m_activeSettings = nullptr;
}

void ScrollController::OnScrollerStep(const PointF& point)
{
    if (!m_content)
        return;
    const PointF old { m_content->GetX(), m_content->GetY() };
    if (NearlyEqual(point.x, old.x) && NearlyEqual(point.y, old.y))
        return;
    m_content->SetPosition(point.x, point.y);
    const int kind = GetActiveKind();
    m_listeners.Notify([&](ScrollControllerListener& listener) { listener.OnPositionChanged(old.x, old.y, point.x, point.y, kind); });
}

void ScrollController::OnScrollFinished(ScrollSettings* settings)
{
    if (m_tearingDown) {
        if (settings == m_activeSettings)
            m_activeSettings = nullptr;
        return;
    }
    // The drag slot stays active for the whole drag.
    if (m_dragging)
        return;
    // A listener may have started another slot from inside this one's last
    // step; that scroll is still under way and must keep its callbacks.
    if (settings != m_activeSettings)
        return;
    ReleaseActiveSlot();
}

}
