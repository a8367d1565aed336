#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/time/Timer.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetListener.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kest {

class UIButton;
class UISlider;

// A strip of item widgets of any size in one row (or column) that the finger
// drags directly, that flings with constant deceleration, settles with an
// item at the start of the view, scrolls to an item with an eased animation,
// hides items far outside the view and tracks the item at the view's centre.
// Optional arrow buttons and a slider follow the offset.
//
// The items are children of an inner content widget whose position on the
// scroll axis is the offset (0 shows the first item at the start, negative
// values scroll toward the end). A transparent front widget lies over the
// items and takes every pointer event, so a press is told from a drag by
// distance before the item under the finger hears about it.
class UITouchScrollController : public UIWidget, public WidgetListener {
    KEST_METAINFO(UITouchScrollController, UIWidget)
public:
    // Cross-axis alignment of the items.
    enum ItemAlignment : int32_t { AlignLeft = 0, AlignRight = 1, AlignTop = 2, AlignBottom = 3, AlignCenter = 4 };
    enum ScrollMode : int32_t {
        ScrollNone = 0,
        ScrollDragAndStep = 1,
        ScrollDragOnly = 2,
        ScrollStepOnly = 3,
        ScrollIgnoreInput = 4,
    };

    // Squared distance from the press point beyond which a press becomes a drag.
    static constexpr float DragStartDistanceSquared = 50.0f;
    // How far a fling may carry the offset past either end before it stops.
    static constexpr float FlingOvershoot = 40.0f;
    static constexpr float MillisecondsPerPixel = 2.5f;
    static constexpr int64_t MaxScrollDurationMs = 1100;

    // Lies over the items and hands every pointer event to the controller.
    class FrontWidget : public Widget {
        KEST_METAINFO(FrontWidget, Widget)
    public:
        explicit FrontWidget(UITouchScrollController* owner) : m_owner(owner) {}

        void OnPointerLeave() override;
        void OnPointerMove(float x, float y) override;
        void OnPointerDown(float x, float y, int button) override;
        void OnPointerUp(float x, float y, int button) override;
        void OnWheel(float delta) override;

    private:
        friend class UITouchScrollController;

        UITouchScrollController* m_owner { nullptr };
    };

    using ItemCallback = std::function<void(Widget* item)>;

    UITouchScrollController();
    // Drops the subscriptions and hands the content and front widgets to
    // deferred deletion. Items still in the strip are left to their owners.
    ~UITouchScrollController() override;

    // Outside the controller's rectangle nothing is found.
    Widget* FindWidgetAt(float x, float y) override;
    void Draw(Canvas& canvas) override;
    // The outline is drawn by Draw after the clipped children.
    void OnDraw(Canvas& canvas) override {}
    void OnUpdate(float dt) override;
    void OnAttached() override;
    void SetSize(float width, float height) override;
    void SetVisible(bool visible) override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    void OnWheel(float delta) override;
    // "spacing", "itemHidingThresholdDistance" and "itemAlignment".
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void OnWidgetDetached(Widget* widget) override;
    void OnWidgetDestroyed(Widget* widget) override;

    // Items. Null items and items already present are ignored. The strip does
    // not own its items; a removed item goes back to the caller's care.
    void AddItem(Widget* item);
    void InsertItem(Widget* item, int32_t index);
    Widget* RemoveItem(Widget* item);
    Widget* RemoveItemAt(int32_t index);
    void Clear();
    Widget* GetItem(int32_t index) const;
    int32_t IndexOf(const Widget* item) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(m_items.size()); }

    // Scrolling.
    float GetOffset() const;
    // Clamped into [min(view - content, 0), 0].
    void SetOffset(float value);
    // Aligns the item's start with the view's start.
    void ScrollToItem(Widget* item, bool immediate);
    void ScrollToItem(int32_t index, bool immediate);
    // Aligns the item's end with the view's end.
    void ScrollToItemEnd(Widget* item, bool immediate);
    void ScrollToItemEnd(int32_t index, bool immediate);
    void ScrollNext();
    void ScrollPrevious();
    void StopScrolling();
    float GetProgress() const;
    void SetProgress(float progress);
    float GetContentLength() const;
    bool IsFullyVisible(const Widget* item) const;

    // Settings.
    void SetHorizontal(bool horizontal);
    void SetCentered(bool centered);
    void SetSpacing(float spacing);
    void SetScrollMode(int32_t mode) { m_scrollMode = mode; }
    void SetSnapAfterFling(bool snap) { m_snapAfterFling = snap; }
    void SetFocusedItem(Widget* item);
    void SetOnFocusedItemChanged(ItemCallback callback) { m_onFocusedItemChanged = std::move(callback); }
    void SetClipItems(bool clip) { m_clipItems = clip; }

    // Companions. A missing button is skipped; each button's click handler is
    // replaced. The slider's value is the progress (its relative value).
    void SetArrowButtons(UIButton* previousButton, UIButton* nextButton, bool hideButtons);
    void BindSlider(UISlider* slider);

    // Set by an owner; empty by default.
    std::function<void(const PointF& contentPosition)> onOffsetChanged;
    ItemCallback onItemFullyShown;
    std::function<void()> onDragStarted;
    // Called once when the current scroll-to finishes, then cleared.
    std::function<void()> onScrollCompleted;

    bool IsHorizontal() const { return m_horizontal; }
    bool IsCentered() const { return m_centered; }
    float GetSpacing() const { return m_spacing; }
    float GetItemHidingThreshold() const { return m_itemHidingThreshold; }
    int32_t GetItemAlignment() const { return m_itemAlignment; }
    int32_t GetScrollMode() const { return m_scrollMode; }
    bool CanScroll() const { return m_canScroll; }
    bool IsDragging() const { return m_dragging; }
    bool IsAnimating() const { return m_animating; }
    bool IsSettlePending() const { return m_settlePending; }
    float GetSpeed() const { return m_speed; }
    bool IsFlingForward() const { return m_flingForward; }
    int64_t GetScrollDurationMs() const { return m_scrollDuration; }
    float GetScrollTarget() const { return m_scrollTarget; }
    Widget* GetFocusedItem() const { return m_focusedItem; }
    Widget* GetPressedItem() const { return m_pressedItem; }
    const std::vector<Widget*>& GetFullyVisibleItems() const { return m_fullyVisibleItems; }
    // The widget the items are children of.
    UIWidget* GetContent() const;
    FrontWidget* GetFrontWidget() const { return m_front; }
    const RectI& GetClipRect() const { return m_clipRect; }

    // Shared by every strip: a press on any of them that may drag suspends
    // the fling and animation of all of them.
    static bool IsTouchScrollPressed() { return s_touchScrollPressed; }
    static void SetTouchScrollPressed(bool pressed) { s_touchScrollPressed = pressed; }

private:
    class ContentWidget;
    friend class ContentWidget;

    struct Sample {
        float coordinate { 0.0f };
        int64_t timeMs { 0 };
    };

    float Along(float x, float y) const { return m_horizontal ? x : y; }
    float ItemStart(const Widget* item) const;
    float ItemExtent(const Widget* item) const;
    float ViewLength() const;
    // The lowest offset: min(view - content, 0).
    float MinOffset() const;
    float ClampOffset(float value) const;
    void InsertAt(Widget* item, int32_t index);
    // The content saw the item leave by other means (its destruction, a
    // detach by someone else): the strip forgets it.
    void OnContentChildRemoved(Widget* item);
    void ForgetItem(Widget* item);
    void AfterItemsChanged();
    void LayoutAll();
    void LayoutItem(int32_t index);
    void UpdateContentSize();
    void ResetContentCrossPosition();
    void UpdateVisibility();
    void UpdateArrowButtons();
    void UpdateFocusedItem();
    int32_t NearestToStartIndex() const;
    void NotifyOffsetChanged();
    // Clamps the target, then jumps there or starts the eased animation.
    void ScrollToOffset(float target, bool immediate);
    // The owned parts; made again should someone else delete them.
    void CreateContent();
    void CreateFront();
    // Truncated to whole pixels, then every position on the parent chain up to
    // the controller subtracted.
    PointF ToItemPoint(const Widget* item, float x, float y) const;
    Widget* ItemUnder(float x, float y) const;
    void SetPressedItem(Widget* item);
    void ForgetPressedItem();
    void TakeSample(float x, float y);
    void ZeroVelocities();
    void CallScrollCompleted();

    static bool s_touchScrollPressed;

    ContentWidget* m_content { nullptr };
    TokenPtr<WidgetListener> m_contentToken;
    FrontWidget* m_front { nullptr };
    TokenPtr<WidgetListener> m_frontToken;
    std::vector<Widget*> m_items;
    bool m_horizontal { true };
    bool m_centered { false };
    float m_spacing { 0.0f };
    float m_itemHidingThreshold { 0.0f };
    int32_t m_itemAlignment { AlignTop };
    int32_t m_scrollMode { ScrollDragAndStep };
    bool m_snapAfterFling { true };
    bool m_canScroll { true };
    bool m_dragging { false };
    PointF m_lastPoint { 0.0f, 0.0f };
    Widget* m_pressedItem { nullptr };
    TokenPtr<WidgetListener> m_pressedItemToken;
    Sample m_previousSample;
    Sample m_currentSample;
    bool m_sampleValid { false };
    float m_rawVelocity { 0.0f };
    float m_speed { 0.0f };
    bool m_flingForward { false };
    float m_maxFlingSpeed { 2800.0f };
    float m_flingDeceleration { 7000.0f };
    float m_scrollStart { 0.0f };
    float m_scrollTarget { 0.0f };
    int64_t m_scrollDuration { 0 };
    Timer m_scrollClock;
    bool m_animating { false };
    bool m_settlePending { false };
    Widget* m_focusedItem { nullptr };
    ItemCallback m_onFocusedItemChanged;
    std::vector<Widget*> m_fullyVisibleItems;
    bool m_clipItems { true };
    RectI m_clipRect { 0, 0, 0, 0 };
    UIButton* m_previousButton { nullptr };
    UIButton* m_nextButton { nullptr };
    bool m_hideButtons { false };
    // Companions are watched so that neither side calls the other after it died.
    TokenPtr<WidgetListener> m_previousButtonToken;
    TokenPtr<WidgetListener> m_nextButtonToken;
    UISlider* m_slider { nullptr };
    TokenPtr<WidgetListener> m_sliderToken;
};

}
