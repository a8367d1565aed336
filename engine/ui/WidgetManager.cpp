#include "engine/ui/WidgetManager.h"

#include "engine/render/Canvas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManagerHost.h"
#include "engine/core/ComponentContainer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Kest {

namespace {

std::atomic<WidgetManager*> g_current { nullptr };

// Halves away from zero, as the viewport offset is rounded.
int RoundHalfAway(float value)
{
    return static_cast<int>(std::lround(value));
}

}

WidgetManager::WidgetManager(WidgetManagerHost* host)
    : m_host(host)
{
    m_manager = this;
    if (m_host) {
        m_inputSubscription = m_host->AddInputListener(this);
        auto& services = ComponentContainer<Object>::Instance();
        auto* device = static_cast<RenderDevice*>(services.Find(RenderDevice::StaticMetainfo()));
        auto* factory = static_cast<RenderTechniqueFactory*>(services.Find(RenderTechniqueFactory::StaticMetainfo()));
        m_canvas = std::make_unique<Canvas>(device, factory);
    }
    // The settings' "touchScreenDevice" value replaces this once settings exist.
    m_touchMode = true;
}

WidgetManager::~WidgetManager()
{
    WidgetManager* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    RemoveAllChildren(true, false);
    WidgetDeletionManager::FlushAll();
    m_canvas.reset();
    m_inputSubscription.reset();
    m_focusStack.clear();
}

WidgetManager* WidgetManager::Current()
{
    return g_current.load();
}

void WidgetManager::SetCurrent(WidgetManager* manager)
{
    g_current.store(manager);
}

void WidgetManager::OnUpdate(float dt)
{
    TrackPointer();
    if (m_hoverStale)
        RefreshHover();
    WidgetDeletionManager::Flush();
}

void WidgetManager::Render()
{
    if (!m_canvas)
        return;
    Canvas& canvas = *m_canvas;
    canvas.ResetTransform();
    canvas.Flush();
    canvas.SetOrtho(0.0f, m_width, m_height, 0.0f);
    if (m_host) {
        const int offsetX = m_host->GetLeftMargin();
        const int offsetY = m_host->GetTopMargin();
        if (offsetX > 0 || offsetY > 0) {
            canvas.Translate(static_cast<float>(RoundHalfAway(static_cast<float>(offsetX) * m_host->GetScaleX())),
                             static_cast<float>(RoundHalfAway(static_cast<float>(offsetY) * m_host->GetScaleY())));
        }
    }
    Draw(canvas);
    if (m_host) {
        if (Widget* cursor = m_host->GetCursorWidget()) {
            // The cursor stands in for the system pointer: its hot spot sits on
            // the last pointer position.
            const CanvasTransform saved = canvas.GetTransform();
            const RectF& source = m_host->GetCursorSourceRect();
            const PointI& hotSpot = m_host->GetCursorHotSpot();
            canvas.Translate(static_cast<float>(m_lastPointerX - hotSpot.x) - source.x,
                             static_cast<float>(m_lastPointerY - hotSpot.y) - source.y);
            cursor->Draw(canvas);
            canvas.RestoreTransform(saved);
        }
    }
    canvas.Flush();
}

void WidgetManager::OnScreenResized(int width, int height)
{
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    const float pixelWidth = m_host ? static_cast<float>(m_host->GetPixelWidth()) : m_width;
    m_pixelScale = m_width != 0.0f ? pixelWidth / m_width : 1.0f;
    ResizeSubtree(this);
}

void WidgetManager::ResizeSubtree(WidgetContainer* node)
{
    for (ChildIterator it = node->GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        child->OnScreenResized();
        ResizeSubtree(child);
    }
}

TokenPtr<WidgetManagerListener> WidgetManager::AddListener(WidgetManagerListener* listener)
{
    return m_listeners.AddListener(listener);
}

bool WidgetManager::BeginTreeChange()
{
    if (m_treeChangeGuard)
        return false;
    m_treeChangeGuard = true;
    return true;
}

void WidgetManager::SetInputFilter(bool enabled, bool button1, bool button2, bool button3, int mask)
{
    m_inputFilterEnabled = enabled;
    m_buttonAllowed[0] = button1;
    m_buttonAllowed[1] = button2;
    m_buttonAllowed[2] = button3;
    m_inputFilterMask = mask;
}

bool WidgetManager::AcceptsInput(const Widget* widget, int button) const
{
    if (!m_inputFilterEnabled || widget->BypassesInputFilter())
        return true;
    if (button < 1 || button > 3)
        return false;
    return m_buttonAllowed[button - 1] && (m_inputFilterMask & widget->GetInputMask()) != 0;
}

PointF WidgetManager::LocalPointOf(const Widget* widget, float x, float y) const
{
    const WidgetContainer* parent = widget->GetParent();
    if (!parent)
        return { x, y };
    const PointF inParent = parent->ScreenToLocal(x, y);
    return widget->ParentToLocal(inParent.x, inParent.y);
}

void WidgetManager::ChangeHovered(Widget* widget)
{
    if (Widget* old = m_hovered) {
        old->m_hovered = false;
        old->OnPointerLeave();
    }
    m_hovered = widget;
    if (widget) {
        widget->m_hovered = true;
        widget->OnPointerEnter();
    }
}

void WidgetManager::TrackPointer()
{
    if (m_pointerX == m_lastPointerX && m_pointerY == m_lastPointerY)
        return;
    m_lastPointerX = m_pointerX;
    m_lastPointerY = m_pointerY;
    const float x = static_cast<float>(m_pointerX);
    const float y = static_cast<float>(m_pointerY);
    if (m_captured) {
        const PointF local = LocalPointOf(m_captured, x, y);
        m_captured->OnPointerMove(local.x, local.y);
        return;
    }
    Widget* found = FindWidgetAt(x, y);
    if (found != m_hovered)
        ChangeHovered(found);
    if (m_hovered) {
        const PointF local = LocalPointOf(m_hovered, x, y);
        m_hovered->OnPointerMove(local.x, local.y);
    }
}

void WidgetManager::RefreshHover()
{
    m_hoverStale = false;
    m_treeChangeGuard = false;
    if (m_captured || m_touchMode)
        return;
    const float x = static_cast<float>(m_lastPointerX);
    const float y = static_cast<float>(m_lastPointerY);
    Widget* found = FindWidgetAt(x, y);
    if (found == m_hovered)
        return;
    ChangeHovered(found);
    if (m_hovered) {
        const PointF local = LocalPointOf(m_hovered, x, y);
        m_hovered->OnPointerMove(local.x, local.y);
    }
}

void WidgetManager::RoutePointerDown(int x, int y, int button)
{
    TrackPointer();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (m_touchMode) {
        m_pointerX = x;
        m_pointerY = y;
        Widget* found = FindWidgetAt(fx, fy);
        if (found != m_hovered)
            ChangeHovered(found);
    }
    if (m_captured && AcceptsInput(m_captured, button)) {
        const PointF local = LocalPointOf(m_captured, fx, fy);
        m_captured->OnPointerDown(local.x, local.y, button);
        return;
    }
    if (!m_hovered || !AcceptsInput(m_hovered, button))
        return;
    if (button == 1 && m_hovered->IsFocusable() && !m_hovered->IsLocked())
        PushFocus(m_hovered);
    // The focus change may have taken the hovered widget away.
    if (m_hovered) {
        const PointF local = LocalPointOf(m_hovered, fx, fy);
        m_hovered->OnPointerDown(local.x, local.y, button);
    }
    const PointF point { fx, fy };
    m_listeners.Notify([&](WidgetManagerListener& listener) { listener.OnPointerDown(point); });
}

void WidgetManager::RoutePointerUp(int x, int y, int button)
{
    TrackPointer();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (m_captured && AcceptsInput(m_captured, button)) {
        const PointF local = LocalPointOf(m_captured, fx, fy);
        m_captured->OnPointerUp(local.x, local.y, button);
    } else if (m_hovered && AcceptsInput(m_hovered, button)) {
        const PointF local = LocalPointOf(m_hovered, fx, fy);
        m_hovered->OnPointerUp(local.x, local.y, button);
    }
    if (m_touchMode && m_hovered) {
        Widget* old = m_hovered;
        old->m_hovered = false;
        m_hovered = nullptr;
        old->OnPointerLeave();
    }
}

int WidgetManager::CountTouchesDown() const
{
    return static_cast<int>(std::count_if(m_touches.begin(), m_touches.end(), [](const TouchRecord& t) { return t.down; }));
}

void WidgetManager::TouchStart(int touchId, int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (touchId >= 0 && touchId < MaxTouches)
        m_touches[static_cast<size_t>(touchId)] = { true, fx, fy };
    if (CountTouchesDown() == 1)
        m_touchTarget = FindWidgetAt(fx, fy);
    if (m_touchTarget)
        m_touchTarget->OnTouchDown(touchId, fx, fy);
}

void WidgetManager::TouchEnd(int touchId, int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (touchId >= 0 && touchId < MaxTouches)
        m_touches[static_cast<size_t>(touchId)] = { false, fx, fy };
    if (m_touchTarget) {
        m_touchTarget->OnTouchUp(touchId, fx, fy);
        if (CountTouchesDown() == 0)
            m_touchTarget = nullptr;
    }
}

void WidgetManager::OnMouseMove(int x, int y)
{
    m_pointerX = x;
    m_pointerY = y;
    if (m_mouseAsTouch) {
        m_touches[0] = { true, static_cast<float>(x), static_cast<float>(y) };
        if (m_touchTarget)
            m_touchTarget->OnTouchMove(0, static_cast<float>(x), static_cast<float>(y));
    }
}

void WidgetManager::OnMouseDown(int x, int y, int button)
{
    RoutePointerDown(x, y, button);
    if (button == 1) {
        TouchStart(0, x, y);
        m_mouseAsTouch = true;
    }
}

void WidgetManager::OnMouseUp(int x, int y, int button)
{
    const PointF point { static_cast<float>(x), static_cast<float>(y) };
    m_listeners.Notify([&](WidgetManagerListener& listener) { listener.OnBeforePointerUp(point); });
    RoutePointerUp(x, y, button);
    if (button == 1) {
        m_touches[0] = { false, point.x, point.y };
        if (m_touchTarget) {
            m_touchTarget->OnTouchUp(0, point.x, point.y);
            if (CountTouchesDown() == 0)
                m_touchTarget = nullptr;
        }
        m_mouseAsTouch = false;
    }
    m_listeners.Notify([&](WidgetManagerListener& listener) { listener.OnPointerUp(point); });
}

void WidgetManager::OnWheel(float delta)
{
    if (Widget* focused = GetFocused())
        focused->OnWheel(delta);
    else if (m_hovered)
        m_hovered->OnWheel(delta);
}

void WidgetManager::OnChar(int code)
{
    if (Widget* focused = GetFocused())
        focused->OnChar(code);
}

void WidgetManager::OnKeyDown(int key)
{
    if (Widget* focused = GetFocused())
        focused->OnKeyDown(key);
}

void WidgetManager::OnKeyUp(int key)
{
    if (Widget* focused = GetFocused())
        focused->OnKeyUp(key);
}

void WidgetManager::OnMouseLeave()
{
    if (m_captured)
        return;
    TrackPointer();
    if (Widget* old = m_hovered) {
        old->m_hovered = false;
        m_hovered = nullptr;
        old->OnPointerLeave();
    }
}

void WidgetManager::OnTouchBegin(int touchId, int x, int y)
{
    TouchStart(touchId, x, y);
    if (CountTouchesDown() == 1) {
        m_primaryTouchId = touchId;
        RoutePointerDown(x, y, 1);
    }
}

void WidgetManager::OnTouchEnd(int touchId, int x, int y)
{
    const PointF point { static_cast<float>(x), static_cast<float>(y) };
    m_listeners.Notify([&](WidgetManagerListener& listener) { listener.OnBeforePointerUp(point); });
    TouchEnd(touchId, x, y);
    if (touchId == m_primaryTouchId) {
        m_primaryTouchId = -1;
        RoutePointerUp(x, y, 1);
    }
    m_listeners.Notify([&](WidgetManagerListener& listener) { listener.OnPointerUp(point); });
}

void WidgetManager::OnTouchMove(int touchId, int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (touchId >= 0 && touchId < MaxTouches)
        m_touches[static_cast<size_t>(touchId)] = { true, fx, fy };
    if (m_touchTarget)
        m_touchTarget->OnTouchMove(touchId, fx, fy);
    if (touchId == m_primaryTouchId) {
        m_pointerX = x;
        m_pointerY = y;
    }
}

void WidgetManager::OnTouchCancel()
{
    RoutePointerUp(-1, -1, 1);
    m_primaryTouchId = -1;
    for (TouchRecord& touch : m_touches)
        touch.down = false;
    if (Widget* target = m_touchTarget) {
        target->OnTouchCancel();
        m_touchTarget = nullptr;
    }
}

void WidgetManager::OnTouchValue(int touchId, float value)
{
    if (m_touchTarget)
        m_touchTarget->OnTouchValue(touchId, value);
}

void WidgetManager::PushFocus(Widget* widget)
{
    if (!m_focusStack.empty() && m_focusStack.back().first) {
        Widget* top = m_focusStack.back().first;
        if (top == widget)
            return;
        top->m_focused = false;
        top->OnFocusLost();
    }
    auto it = std::find_if(m_focusStack.begin(), m_focusStack.end(),
                           [widget](const FocusEntry& entry) { return entry.first == widget; });
    if (it != m_focusStack.end()) {
        FocusEntry moved = std::move(*it);
        m_focusStack.erase(it);
        m_focusStack.push_back(std::move(moved));
    } else {
        TokenPtr<WidgetListener> token = widget ? widget->AddListener(this) : nullptr;
        m_focusStack.emplace_back(widget, std::move(token));
    }
    if (Widget* top = m_focusStack.back().first) {
        top->m_focused = true;
        top->OnFocusGained();
    }
}

void WidgetManager::PopFocus()
{
    if (m_focusStack.empty())
        return;
    if (Widget* top = m_focusStack.back().first) {
        top->m_focused = false;
        top->OnFocusLost();
    }
    // OnFocusLost may have changed the stack; the entry taken out is the top one.
    if (m_focusStack.empty())
        return;
    FocusEntry removed = std::move(m_focusStack.back());
    m_focusStack.pop_back();
    removed.second.reset();
    if (!m_focusStack.empty()) {
        if (Widget* top = m_focusStack.back().first) {
            top->m_focused = true;
            top->OnFocusGained();
        }
    }
}

void WidgetManager::RemoveFromFocusStack(Widget* widget)
{
    if (m_focusStack.empty())
        return;
    if (m_focusStack.back().first == widget) {
        PopFocus();
        return;
    }
    std::erase_if(m_focusStack, [widget](const FocusEntry& entry) { return entry.first == widget; });
}

void WidgetManager::SetCapture(Widget* widget)
{
    if (widget == m_captured)
        return;
    if (m_captured)
        m_captured->m_captured = false;
    m_captured = widget;
    if (widget) {
        widget->m_captured = true;
        if (m_hovered != widget) {
            if (Widget* old = m_hovered) {
                old->m_hovered = false;
                old->OnPointerLeave();
            }
            // The capturing widget becomes the hovered one without an enter event.
            m_hovered = widget;
        }
    }
    RefreshHover();
}

void WidgetManager::ReleaseWidget(Widget* widget)
{
    if (m_touchTarget == widget)
        m_touchTarget = nullptr;
    if (m_hovered == widget) {
        m_hovered = nullptr;
        widget->m_hovered = false;
        widget->OnPointerLeave();
    }
    if (!m_focusStack.empty() && m_focusStack.back().first == widget)
        PopFocus();
    if (m_captured == widget) {
        m_captured = nullptr;
        widget->m_captured = false;
    }
}

}
