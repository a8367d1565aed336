#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Token.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetLink.h"
#include "engine/ui/WidgetListener.h"
#include "engine/time/PropertyAnimator.h"

#include <functional>
#include <memory>

namespace Kest {

class ScrollAreaScroller;

// Shows one content widget through the area's rectangle and lets the user drag
// it. The content sits in an inner holder whose position is the scroll offset,
// running from (area size - content size) up to (0, 0): the content never
// leaves a gap at either end, and content smaller than the area stays pinned
// to the start. Pointer input arrives through a transparent front widget on
// top; a press is passed on to the content widget under it and taken back
// (a leave) once the gesture controller recognises a drag, so items act as
// buttons under a tap and stay quiet under a drag. The area never owns the
// content: it is handed back through the content-removed callback.
class UIScrollArea : public UIWidget, public WidgetListener {
    KEST_METAINFO(UIScrollArea, UIWidget)
public:
    // Modes of SetScrollMode; any other non-zero mode handles input without a controller.
    enum ScrollMode : int32_t { IgnoreInput = 0, VerticalOrHorizontal = 2, Vertical = 3 };

    using PointerCallback = std::function<void(float x, float y)>;
    using ScrolledCallback = std::function<void(const PointF& position)>;
    using ContentRemovedCallback = std::function<void(Widget* content)>;

    // Lies on top of the content, draws nothing and passes every pointer
    // event to the area.
    class FrontWidget : public Widget {
    public:
        explicit FrontWidget(UIScrollArea* owner) : m_owner(owner) {}

        void OnPointerLeave() override;
        void OnPointerMove(float x, float y) override;
        void OnPointerDown(float x, float y, int button) override;
        void OnPointerUp(float x, float y, int button) override;
        void OnWheel(float delta) override;

    private:
        UIScrollArea* m_owner { nullptr };
    };

    UIScrollArea();
    // Hands the content back through the content-removed callback and queues
    // the holder and the front widget for deferred deletion.
    ~UIScrollArea() override;

    void Draw(Canvas& canvas) override;
    void OnUpdate(float dt) override;
    // The area's own rectangle, tested through the front widget that covers it.
    bool HitTest(float x, float y) override;
    // The front widget follows; the holder keeps the content's size.
    void SetSize(float width, float height) override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;

    void OnWidgetDetached(Widget* widget) override;
    void OnWidgetDestroyed(Widget* widget) override;

    // Replaces the controller; the old one is reset first and deleted last.
    void SetScrollMode(int32_t mode);
    // Relative, clamped; the scrolled callback hears the resulting position.
    void ScrollBy(float dx, float dy);
    // Absolute, clamped; the scrolled callback hears the clamped position.
    // Nothing without content.
    void SetScrollPosition(float x, float y);
    // Animated placement (seconds per axis), clamped at every step; ends any
    // drag or coasting first.
    void ScrollTo(const PointF& target, float durationX, float durationY);
    // Brings a widget of the content to the area's top-left corner as far as
    // the clamping allows; false (and nothing moves) for a widget outside the content.
    bool ScrollToWidget(const Widget* widget, float durationX, float durationY);
    void StopScrollAnimation();
    // The previous content is taken out and handed back; the new one starts
    // scrolled to its beginning. Null only removes.
    void SetContent(Widget* widget);
    // After the content changed size: the holder takes it and the position is
    // clamped again.
    void UpdateContentSize();
    PointF GetContentSize() const;
    PointF GetScrollPosition() const;
    void SetOnScrolled(ScrolledCallback callback) { onScrolled = std::move(callback); }
    void SetOnContentRemoved(ContentRemovedCallback callback) { onContentRemoved = std::move(callback); }

    int32_t GetScrollMode() const { return m_scrollMode; }
    ScrollAreaScroller* GetGestureController() const { return m_gestureController.get(); }
    Widget* GetContent() const { return m_content; }
    Widget* GetPressedChild() const { return m_pressedChild; }
    UIWidget* GetContentHolder() const { return m_contentHolder.Get(); }
    FrontWidget* GetFrontWidget() const { return m_frontWidget.Get(); }
    bool IsScrollAnimating() const { return m_tweenX.IsRunning() || m_tweenY.IsRunning(); }

    // Called at the end of every release, press and move the area handles.
    PointerCallback onPointerUp;
    PointerCallback onPointerDown;
    PointerCallback onPointerMove;

private:
    // The area's point in a widget's own space: truncated to whole numbers,
    // then minus the positions of the widget and its ancestors below the area.
    PointF ToChildSpace(const Widget* child, float x, float y) const;
    // A content widget leaves the holder and goes back to its owner.
    void RemoveContent();
    void ForgetPressedChild();
    PointF ClampPosition(float x, float y) const;

    ScrolledCallback onScrolled;
    ContentRemovedCallback onContentRemoved;
    Widget* m_content { nullptr };
    WidgetLink<FrontWidget> m_frontWidget;
    WidgetLink<UIWidget> m_contentHolder;
    Widget* m_pressedChild { nullptr };
    TokenPtr<WidgetListener> m_pressedChildToken;
    std::unique_ptr<ScrollAreaScroller> m_gestureController;
    int32_t m_scrollMode { IgnoreInput };
    float m_animatedY { 0.0f };
    float m_animatedX { 0.0f };
    PropertyAnimator m_tweenY;
    PropertyAnimator m_tweenX;
};

}
