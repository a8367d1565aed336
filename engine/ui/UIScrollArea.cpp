#include "engine/ui/UIScrollArea.h"

#include "engine/render/Canvas.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/ClipRect.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/ScrollAreaControllerVertical.h"
#include "engine/ui/ScrollAreaControllerVerticalOrHorizontal.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

// One axis: L the area's extent, C the content's, t the wanted holder coordinate.
float ClampAxis(float t, float areaExtent, float contentExtent)
{
    if (areaExtent > contentExtent)
        return 0.0f;
    if (t < areaExtent - contentExtent)
        return areaExtent - contentExtent;
    if (t > 0.0f)
        return 0.0f;
    return t;
}

}

void UIScrollArea::FrontWidget::OnPointerLeave()
{
    m_owner->OnPointerLeave();
}

void UIScrollArea::FrontWidget::OnPointerMove(float x, float y)
{
    m_owner->OnPointerMove(x, y);
}

void UIScrollArea::FrontWidget::OnPointerDown(float x, float y, int button)
{
    m_owner->OnPointerDown(x, y, button);
}

void UIScrollArea::FrontWidget::OnPointerUp(float x, float y, int button)
{
    m_owner->OnPointerUp(x, y, button);
}

void UIScrollArea::FrontWidget::OnWheel(float delta)
{
    m_owner->OnWheel(delta);
}

UIScrollArea::UIScrollArea()
{
    // A controller exists from the start although mode 0 ignores input: the
    // owner normally picks the mode right after creating the area.
    m_gestureController = std::make_unique<ScrollAreaControllerVerticalOrHorizontal>(*this);

    auto* holder = new UIWidget();
    m_contentHolder.Set(holder);
    // The hit search must look into the content but never stop at the holder.
    holder->SetHitTestable(false);
    AddChild(holder);

    auto* front = new FrontWidget(this);
    m_frontWidget.Set(front);
    front->SetHitTestable(true);
    // Added after the holder, so the hit search finds it before any content.
    AddChild(front);

    m_tweenX.SetAccessors([this] { return m_animatedX; },
        [this](float v) {
            m_animatedX = v;
            const float y = m_content && m_contentHolder ? m_contentHolder->GetY() : 0.0f;
            SetScrollPosition(std::round(m_animatedX), y);
        });
    m_tweenX.SetInterpolator(&EasingFunctions::FloatInOutQuad);
    m_tweenY.SetAccessors([this] { return m_animatedY; },
        [this](float v) {
            m_animatedY = v;
            const float x = m_content && m_contentHolder ? m_contentHolder->GetX() : 0.0f;
            SetScrollPosition(x, std::round(m_animatedY));
        });
    m_tweenY.SetInterpolator(&EasingFunctions::FloatInOutQuad);

    // The content's widgets must not bubble their presses up to the area: the
    // area already hears every press through the front widget.
    SetReceivesChildPointerEvents(false);
}

UIScrollArea::~UIScrollArea()
{
    RemoveContent();
    if (UIWidget* holder = m_contentHolder.Get()) {
        m_contentHolder.Release();
        WidgetDeletionManager::ScheduleDelete(holder);
    }
    if (FrontWidget* front = m_frontWidget.Get()) {
        m_frontWidget.Release();
        WidgetDeletionManager::ScheduleDelete(front);
    }
    // The tweens' accessors call into this object: silence them before the
    // members go, then drop the controller before the rest.
    m_tweenX.Stop();
    m_tweenY.Stop();
    m_gestureController.reset();
}

void UIScrollArea::RemoveContent()
{
    if (!m_content)
        return;
    Widget* old = m_content;
    old->DetachFromParent();
    if (Kest::IsKindOf<UIWidget>(old))
        static_cast<UIWidget*>(old)->SetAlphaMultiplierSource(nullptr);
    if (onContentRemoved)
        onContentRemoved(old);
    m_content = nullptr;
}

void UIScrollArea::SetScrollMode(int32_t mode)
{
    m_scrollMode = mode;
    if (m_gestureController)
        m_gestureController->Reset();
    std::unique_ptr<ScrollAreaScroller> replacement;
    if (mode == VerticalOrHorizontal)
        replacement = std::make_unique<ScrollAreaControllerVerticalOrHorizontal>(*this);
    else if (mode == Vertical)
        replacement = std::make_unique<ScrollAreaControllerVertical>(*this);
    // Swapped first, deleted after: the old controller is never reachable half-dead.
    std::swap(m_gestureController, replacement);
    replacement.reset();
}

PointF UIScrollArea::ClampPosition(float x, float y) const
{
    const UIWidget* holder = m_contentHolder.Get();
    const float clampedY = ClampAxis(y, GetHeight(), holder->GetHeight());
    const float clampedX = ClampAxis(x, GetWidth(), holder->GetWidth());
    return { clampedX, clampedY };
}

void UIScrollArea::ScrollBy(float dx, float dy)
{
    UIWidget* holder = m_contentHolder.Get();
    if (!holder)
        return;
    holder->SetPositionPoint(ClampPosition(holder->GetX() + dx, holder->GetY() + dy));
    if (onScrolled)
        onScrolled(PointF { holder->GetX(), holder->GetY() });
}

void UIScrollArea::SetScrollPosition(float x, float y)
{
    UIWidget* holder = m_contentHolder.Get();
    if (!m_content || !holder)
        return;
    holder->SetPositionPoint(ClampPosition(x, y));
    // Listeners move bars and labels after the content, so they hear where it
    // went, not where it was asked to go.
    if (onScrolled)
        onScrolled(PointF { holder->GetX(), holder->GetY() });
}

void UIScrollArea::ScrollTo(const PointF& target, float durationX, float durationY)
{
    if (m_gestureController)
        m_gestureController->Reset();
    const PointF current = m_content && m_contentHolder ? PointF { m_contentHolder->GetX(), m_contentHolder->GetY() } : PointF { 0.0f, 0.0f };
    StopScrollAnimation();
    m_animatedX = current.x;
    m_animatedY = current.y;
    if (std::fabs(current.x - target.x) > 0.0f)
        m_tweenX.Start(target.x, TimeSpan::FromSeconds(durationX));
    if (std::fabs(current.y - target.y) > 0.0f)
        m_tweenY.Start(target.y, TimeSpan::FromSeconds(durationY));
}

bool UIScrollArea::ScrollToWidget(const Widget* widget, float durationX, float durationY)
{
    const UIWidget* holder = m_contentHolder.Get();
    if (!widget || !holder || !m_content)
        return false;
    PointF offset { 0.0f, 0.0f };
    const WidgetContainer* node = widget;
    while (node && node != holder) {
        offset.x += node->GetX();
        offset.y += node->GetY();
        node = node->GetParent();
    }
    if (node != holder)
        return false;
    // Clamped first, so the whole duration is spent on movement that shows.
    ScrollTo(ClampPosition(-offset.x, -offset.y), durationX, durationY);
    return true;
}

void UIScrollArea::StopScrollAnimation()
{
    m_tweenX.Stop();
    m_tweenY.Stop();
}

void UIScrollArea::SetContent(Widget* widget)
{
    RemoveContent();
    m_content = widget;
    if (!widget)
        return;
    if (GetAlphaMultiplierSource() && Kest::IsKindOf<UIWidget>(widget))
        static_cast<UIWidget*>(widget)->SetAlphaMultiplierSource(GetAlphaMultiplierSource());
    if (UIWidget* holder = m_contentHolder.Get()) {
        holder->AddChild(widget);
        holder->SetSize(widget->GetWidth(), widget->GetHeight());
    }
    widget->SetPosition(0.0f, 0.0f);
    SetScrollPosition(0.0f, 0.0f);
}

void UIScrollArea::UpdateContentSize()
{
    UIWidget* holder = m_contentHolder.Get();
    if (!holder || !m_content)
        return;
    holder->SetSize(m_content->GetWidth(), m_content->GetHeight());
    SetScrollPosition(holder->GetX(), holder->GetY());
}

PointF UIScrollArea::GetContentSize() const
{
    const UIWidget* holder = m_contentHolder.Get();
    return holder ? PointF { holder->GetWidth(), holder->GetHeight() } : PointF { 0.0f, 0.0f };
}

PointF UIScrollArea::GetScrollPosition() const
{
    const UIWidget* holder = m_contentHolder.Get();
    return m_content && holder ? PointF { holder->GetX(), holder->GetY() } : PointF { 0.0f, 0.0f };
}

bool UIScrollArea::HitTest(float x, float y)
{
    FrontWidget* front = m_frontWidget.Get();
    if (!front)
        return UIWidget::HitTest(x, y);
    return front->HitTestPoint(front->ParentToLocal(x, y));
}

void UIScrollArea::SetSize(float width, float height)
{
    UIWidget::SetSize(width, height);
    if (FrontWidget* front = m_frontWidget.Get())
        front->SetSize(width, height);
}

void UIScrollArea::OnUpdate(float dt)
{
    UIWidget::OnUpdate(dt);
    if (m_gestureController)
        m_gestureController->Update(dt);
    m_tweenY.Update();
    m_tweenX.Update();
}

void UIScrollArea::Draw(Canvas& canvas)
{
    canvas.PushState();
    const RectF clip = ClipOfLocalRect(canvas, RectF { 0.0f, 0.0f, std::trunc(GetWidth()), std::trunc(GetHeight()) });
    // An area wholly outside the current clip draws nothing at all, not even
    // its front widget.
    if (clip.width != 0.0f && clip.height != 0.0f) {
        canvas.SetClipRect(clip);
        UIWidget::Draw(canvas);
    }
    canvas.PopState();
}

PointF UIScrollArea::ToChildSpace(const Widget* child, float x, float y) const
{
    PointF point { std::trunc(x), std::trunc(y) };
    for (const WidgetContainer* node = child; node && node != this; node = node->GetParent()) {
        point.x -= node->GetX();
        point.y -= node->GetY();
    }
    return point;
}

void UIScrollArea::ForgetPressedChild()
{
    m_pressedChildToken.reset();
    m_pressedChild = nullptr;
}

void UIScrollArea::OnPointerDown(float x, float y, int button)
{
    if (m_scrollMode == IgnoreInput)
        return;
    StopScrollAnimation();
    if (m_gestureController) {
        // Later moves and the release must come here even outside the area.
        Capture();
        m_gestureController->OnPointerDown(x, y);
        m_pressedChildToken.reset();
        m_pressedChild = nullptr;
        if (UIWidget* holder = m_contentHolder.Get()) {
            const PointF inHolder = holder->ParentToLocal(x, y);
            m_pressedChild = holder->FindWidgetAt(inHolder.x, inHolder.y);
        }
        if (Widget* child = m_pressedChild) {
            const PointF local = ToChildSpace(child, x, y);
            // Subscribed before the press is delivered: a handler that takes
            // its widget out of the content must already be heard.
            m_pressedChildToken = child->AddListener(this);
            child->OnPointerDown(local.x, local.y, button);
        }
    }
    if (onPointerDown)
        onPointerDown(x, y);
}

void UIScrollArea::OnPointerMove(float x, float y)
{
    if (m_scrollMode == IgnoreInput)
        return;
    if (ScrollAreaScroller* controller = m_gestureController.get()) {
        if (controller->IsPointerDown())
            StopScrollAnimation();
        controller->OnPointerMove(x, y);
        if (controller->IsDragging() && controller->IsPointerDown() && m_pressedChild) {
            // A drag takes the press back: the item must not act as if tapped.
            Widget* child = m_pressedChild;
            ForgetPressedChild();
            child->OnPointerLeave();
        }
    }
    if (onPointerMove)
        onPointerMove(x, y);
}

void UIScrollArea::OnPointerLeave()
{
    if (m_scrollMode == IgnoreInput)
        return;
    StopScrollAnimation();
    if (!m_gestureController)
        return;
    // A drag keeps going under the capture.
    if (m_gestureController->IsDragging())
        return;
    if (Widget* child = m_pressedChild) {
        ForgetPressedChild();
        child->OnPointerLeave();
    }
}

void UIScrollArea::OnPointerUp(float x, float y, int button)
{
    if (m_scrollMode == IgnoreInput)
        return;
    StopScrollAnimation();
    if (m_gestureController) {
        m_gestureController->OnPointerUp(x, y);
        if (Widget* child = m_pressedChild) {
            // Forgotten before the call: the child's handler may press again
            // or take itself out of the content.
            ForgetPressedChild();
            const PointF local = ToChildSpace(child, x, y);
            child->OnPointerUp(local.x, local.y, button);
        }
        ReleaseCapture();
    }
    if (onPointerUp)
        onPointerUp(x, y);
}

void UIScrollArea::OnWidgetDetached(Widget* widget)
{
    if (widget == m_pressedChild)
        ForgetPressedChild();
}

void UIScrollArea::OnWidgetDestroyed(Widget* widget)
{
    // The token goes inert with the widget's listener list; it is replaced at
    // the next press.
    if (widget == m_pressedChild)
        m_pressedChild = nullptr;
}

}
