#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/ui/CanvasEffect.h"
#include "engine/ui/PrioritizedComponentContainer.h"
#include "engine/ui/WidgetContainer.h"
#include "engine/ui/WidgetListener.h"

#include <memory>

namespace Kest {

class ResourceCollector;

using CanvasEffectContainer = PrioritizedComponentContainer<CanvasEffect, int>;

// The base of every visible element: the tree node plus the state the widget
// manager reads and writes (visible, locked, hit-testable, hovered, focused,
// captured ...), the WidgetListener subscribers, optional canvas effects, and
// the input hooks the manager calls.
class Widget : public WidgetContainer {
    KEST_METAINFO(Widget, WidgetContainer)
public:
    Widget() = default;
    // Leaves the parent (detaching from the manager), tells the listeners, then
    // drops the effects and the listener list.
    ~Widget() override;

    void Draw(Canvas& canvas) override;
    void OnUpdate(float dt) override;

    virtual void SetRect(float x, float y, float width, float height);
    virtual void SetRect(const RectF& rect);
    virtual void SetPosition(float x, float y);
    virtual void SetSize(float width, float height);
    virtual void SetVisible(bool visible);
    virtual void SetLocked(bool locked);
    // Called on every widget of a tree when the screen size changes.
    virtual void OnScreenResized() {}
    virtual void OnAttached() {}
    // Called just before the widget loses its manager.
    virtual void OnDetached() {}
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void OnChar(int code) {}
    virtual void OnKeyDown(int key) {}
    virtual void OnKeyUp(int key) {}
    // Pointer enter, leave, down and up go to the parent first when it asks for
    // its children's pointer events, then to this widget's listeners.
    virtual void OnPointerEnter();
    virtual void OnPointerLeave();
    // Local coordinates.
    virtual void OnPointerMove(float x, float y) {}
    virtual void OnPointerDown(float x, float y, int button);
    virtual void OnPointerUp(float x, float y, int button);
    virtual void OnWheel(float delta) {}
    // Touch positions are screen coordinates.
    virtual void OnTouchDown(int touchId, float x, float y) {}
    virtual void OnTouchUp(int touchId, float x, float y) {}
    virtual void OnTouchCancel() {}
    virtual void OnTouchMove(int touchId, float x, float y) {}
    virtual void OnTouchValue(int touchId, float value) {}
    // Created empty on first request.
    virtual CanvasEffectContainer* GetCanvasEffects();
    // Widgets that draw images or text add them, then call the base, which
    // passes the set to every child.
    virtual void CollectResources(ResourceCollector& set);

    // A listener already subscribed is re-subscribed (its earlier token goes
    // inert); null gives a null token.
    [[nodiscard]] TokenPtr<WidgetListener> AddListener(WidgetListener* listener);
    // Null gives a null token; the token removes and deletes the effect.
    [[nodiscard]] TokenPtr<CanvasEffect> AddCanvasEffect(std::unique_ptr<CanvasEffect> effect, int priority);

    void RequestFocus();
    void Capture();
    // Clears the capture, whoever holds it.
    void ReleaseCapture();
    void DetachFromParent();
    void SetPositionPoint(const PointF& point) { SetPosition(point.x, point.y); }
    void SetSizePoint(const PointF& size) { SetSize(size.x, size.y); }

    void NotifyAttached();
    void NotifyDetached();

    bool IsVisible() const { return m_visible; }
    bool IsLocked() const { return m_locked; }
    bool IsHitTestable() const { return m_hitTestable; }
    void SetHitTestable(bool hitTestable) { m_hitTestable = hitTestable; }
    bool IsHovered() const { return m_hovered; }
    // For widgets that pass the pointer on to items beneath them (the scroll
    // overlays): the manager's hover tracking never reaches those items.
    void SetHovered(bool hovered) { m_hovered = hovered; }
    bool IsFocused() const { return m_focused; }
    bool IsCaptured() const { return m_captured; }
    bool IsFocusable() const { return m_focusable; }
    void SetFocusable(bool focusable) { m_focusable = focusable; }
    int GetInputMask() const { return m_inputMask; }
    void SetInputMask(int mask) { m_inputMask = mask; }
    bool BypassesInputFilter() const { return m_bypassInputFilter; }
    void SetBypassInputFilter(bool bypass) { m_bypassInputFilter = bypass; }
    bool IsUpdateSuspended() const { return m_updateSuspended; }
    void SetUpdateSuspended(bool suspended) { m_updateSuspended = suspended; }
    bool ReceivesChildPointerEvents() const { return m_receivesChildPointerEvents; }
    void SetReceivesChildPointerEvents(bool receives) { m_receivesChildPointerEvents = receives; }
    bool IsPendingDeletion() const { return m_pendingDeletion; }
    const AutoListenerList<WidgetListener>& GetListeners() const { return m_listeners; }
    // Null until GetCanvasEffects or AddCanvasEffect made it.
    CanvasEffectContainer* FindCanvasEffects() const { return m_effects.get(); }

private:
    friend class WidgetManager;
    friend class WidgetDeletionManager;

    // The parent when it is a widget that asks for its children's pointer events.
    Widget* GetPointerEventParent() const;
    void MarkHoverStaleIfShown();

    bool m_visible { true };
    bool m_locked { false };
    bool m_hitTestable { true };
    bool m_hovered { false };
    bool m_focused { false };
    bool m_captured { false };
    bool m_focusable { false };
    int m_inputMask { 0 };
    bool m_bypassInputFilter { false };
    bool m_updateSuspended { false };
    bool m_receivesChildPointerEvents { false };
    AutoListenerList<WidgetListener> m_listeners;
    bool m_pendingDeletion { false };
    std::unique_ptr<CanvasEffectContainer> m_effects;
};

}
