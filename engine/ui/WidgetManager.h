#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/InputListener.h"
#include "engine/ui/WidgetContainer.h"
#include "engine/ui/WidgetListener.h"
#include "engine/ui/WidgetManagerListener.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Kest {

class WidgetManagerHost;

// The root of the one widget tree. The application creates it, forwards its
// input to it, updates it and has it draw the tree once per frame. It turns
// raw input into widget events: the hovered widget, an optional pointer
// capture, a focus stack, up to 32 touches with one touch target, and an input
// filter that can restrict pointer input to marked widgets. It also pumps the
// deferred widget deletion once per frame.
class WidgetManager : public WidgetContainer, public InputListener, public WidgetListener {
    KEST_METAINFO(WidgetManager, WidgetContainer)
public:
    static constexpr int MaxTouches = 32;

    struct TouchRecord {
        bool down { false };
        float x { 0.0f };
        float y { 0.0f };
    };

    // The host may be null: the manager then is a plain tree root that
    // receives no input and cannot draw.
    explicit WidgetManager(WidgetManagerHost* host);
    // Every child goes to deferred deletion, which is then flushed completely.
    ~WidgetManager() override;

    // The application's widget manager, or null while there is none; a
    // manager that is deleted stops being current.
    static WidgetManager* Current();
    static void SetCurrent(WidgetManager* manager);

    void OnUpdate(float dt) override;

    virtual void PushFocus(Widget* widget);
    virtual void SetCapture(Widget* widget);
    // Drops every reference the manager holds to the widget: touch target,
    // hover (with a leave event), focus (when on top) and capture.
    virtual void ReleaseWidget(Widget* widget);
    virtual void SetInputFilter(bool enabled, bool button1, bool button2, bool button3, int mask);

    // Draws the whole tree.
    virtual void Render();
    void OnScreenResized(int width, int height);
    // The application's name for OnScreenResized.
    virtual void SetSize(int width, int height) { OnScreenResized(width, height); }

    [[nodiscard]] TokenPtr<WidgetManagerListener> AddListener(WidgetManagerListener* listener);
    PointI GetPointerPosition() const { return { m_lastPointerX, m_lastPointerY }; }
    void MarkHoverStale() { m_hoverStale = true; }
    // True when this call opened the tree change (and must refresh the hover at its end).
    bool BeginTreeChange();
    void RefreshHover();
    bool AcceptsInput(const Widget* widget, int button) const;
    void PopFocus();
    void RemoveFromFocusStack(Widget* widget);

    // Input entry points (the application's input fan-out).
    void OnChar(int code) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseWheel(int notches) override { OnWheel(static_cast<float>(notches)); }
    void OnWheel(float delta);
    // The pointer left the window.
    void OnMouseLeave() override;
    void OnTouchBegin(int touchId, int x, int y) override;
    void OnTouchEnd(int touchId, int x, int y) override;
    void OnTouchCancel() override;
    void OnTouchMove(int touchId, int x, int y) override;
    void OnTouchValue(int touchId, int value) override { OnTouchValue(touchId, static_cast<float>(value)); }
    void OnTouchValue(int touchId, float value);

    void OnWidgetDetached(Widget* widget) override { RemoveFromFocusStack(widget); }

    // While set, the application does not call Update.
    bool AreUpdatesSuspended() const { return m_updatesSuspended; }
    void SetUpdatesSuspended(bool suspended) { m_updatesSuspended = suspended; }
    bool IsTouchMode() const { return m_touchMode; }
    void SetTouchMode(bool touchMode) { m_touchMode = touchMode; }

    WidgetManagerHost* GetHost() const { return m_host; }
    Canvas* GetCanvas() const { return m_canvas.get(); }
    Widget* GetHovered() const { return m_hovered; }
    Widget* GetCaptured() const { return m_captured; }
    Widget* GetTouchTarget() const { return m_touchTarget; }
    // The top of the focus stack, or null.
    Widget* GetFocused() const { return m_focusStack.empty() ? nullptr : m_focusStack.back().first; }
    size_t GetFocusStackSize() const { return m_focusStack.size(); }
    Widget* GetFocusStackEntry(size_t index) const { return m_focusStack[index].first; }
    const TouchRecord& GetTouch(int touchId) const { return m_touches[static_cast<size_t>(touchId)]; }
    int GetPrimaryTouchId() const { return m_primaryTouchId; }
    bool IsHoverStale() const { return m_hoverStale; }
    bool IsInputFilterEnabled() const { return m_inputFilterEnabled; }
    float GetPixelScale() const { return m_pixelScale; }

protected:
    // Hover and move follow the latest pointer position; run at every press,
    // release and frame.
    void TrackPointer();
    void RoutePointerDown(int x, int y, int button);
    void RoutePointerUp(int x, int y, int button);
    void TouchStart(int touchId, int x, int y);
    void TouchEnd(int touchId, int x, int y);

private:
    using FocusEntry = std::pair<Widget*, TokenPtr<WidgetListener>>;

    void ChangeHovered(Widget* widget);
    PointF LocalPointOf(const Widget* widget, float x, float y) const;
    int CountTouchesDown() const;
    void ResizeSubtree(WidgetContainer* node);

    WidgetManagerHost* m_host { nullptr };
    bool m_updatesSuspended { false };
    bool m_touchMode { true };
    Widget* m_hovered { nullptr };
    Widget* m_captured { nullptr };
    std::vector<FocusEntry> m_focusStack;
    std::array<TouchRecord, MaxTouches> m_touches {};
    int m_primaryTouchId { -1 };
    Widget* m_touchTarget { nullptr };
    bool m_mouseAsTouch { false };
    std::unique_ptr<Canvas> m_canvas;
    int m_lastPointerX { 0 };
    int m_lastPointerY { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };
    bool m_hoverStale { false };
    bool m_treeChangeGuard { false };
    bool m_inputFilterEnabled { false };
    bool m_buttonAllowed[3] { true, true, true };
    int m_inputFilterMask { 0 };
    AutoListenerList<WidgetManagerListener> m_listeners;
    TokenPtr<InputListener> m_inputSubscription;
    float m_pixelScale { 1.0f };
};

}
