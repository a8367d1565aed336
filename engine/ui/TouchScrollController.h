#pragma once

#include "engine/core/Array.h"
#include "engine/ui/BaseNamedObjectProxy.h"
#include "engine/ui/ChainScrollBarListener.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <cstdint>

namespace Kest {

class TouchScrollListener;

// Turns pointer drags into a smooth scroll over a row of equal-sized items:
// follows the finger with a short lag, flings with constant deceleration,
// may stretch past either end like a rubber band and comes to rest on a
// whole item. It neither lays out nor draws the items: subclasses place
// their children from GetPixelOffset, listeners hear about every change.
// A chain scroll bar may drive it through the ChainScrollBarListener part.
class TouchScrollController : public NamedWidget<Widget, void>, public ChainScrollBarListener {
    KEST_METAINFO(TouchScrollController, Widget)
public:
    // Pixels the pointer must travel along the axis before a press becomes a drag.
    static constexpr float DragThreshold = 6.0f;
    // Seconds of pointer samples the release velocity is measured over.
    static constexpr float SampleWindow = 0.2f;
    // Fling deceleration inside the bounds, pixels per second squared.
    static constexpr float FlingDeceleration = 5000.0f;

    TouchScrollController();
    ~TouchScrollController() override;

    using NamedWidget<Widget, void>::SetPosition;

    virtual bool CanScroll() const;
    // Jumps to item i (stored clamped, positioned unclamped) and tells the listeners.
    virtual void SetIndex(int32_t i);
    virtual void ScrollForward();
    virtual void ScrollBack();
    // The fractional scroll position in items; no clamping, no notification.
    virtual void SetPosition(float position);
    virtual int32_t GetVisibleCount() const;

    // Items per view ignoring the spacing, rounded: the page size for scroll bars.
    int32_t GetPageItemCount() const;
    int32_t GetIndex() const { return m_index; }
    float GetPosition() const { return m_position; }
    // What subclasses add to the layout coordinate of their children.
    float GetPixelOffset() const { return -GetPitch() * m_position; }
    // 0..1 over the scrollable range; 0 when everything fits.
    float GetProgress() const;
    // Pixels along the axis: every item with its spacing, and the view
    // rounded to whole pixels. Their difference is what a pixel offset ranges over.
    float GetContentLength() const { return static_cast<float>(m_itemCount) * GetPitch(); }
    float GetVisibleLength() const { return std::round(GetViewLength()); }
    // Jumps to the offset in pixels (the position offset ÷ pitch, unclamped)
    // and tells the listeners; a fling under way stops. Snapping
    // then brings it to a whole item as after any other scroll.
    void ScrollToOffset(float offset);
    bool IsScrolling() const { return m_scrolling; }
    bool CanScrollForward() const;
    bool CanScrollBack() const;
    void Reset();
    void ScrollToStart();
    // Not owned and never removed; a listener added twice is told twice.
    void AddListener(TouchScrollListener* listener);

    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontal() const { return m_horizontal; }
    void SetItemCount(int32_t count) { m_itemCount = count; }
    int32_t GetItemCount() const { return m_itemCount; }
    void SetItemSize(int32_t size) { m_itemSize = size; }
    int32_t GetItemSize() const { return m_itemSize; }
    void SetSpacing(int32_t spacing) { m_spacing = spacing; }
    int32_t GetSpacing() const { return m_spacing; }
    void SetVisibleCountOverride(int32_t count) { m_visibleCountOverride = count; }
    void SetFollowSpeed(float speed) { m_followSpeed = speed; }
    void SetSnapSpeed(float speed) { m_snapSpeed = speed; }
    // Rubber-band allowance past either end, in items.
    void SetOverscroll(float items) { m_overscroll = items; }
    float GetOverscroll() const { return m_overscroll; }
    void SetSnapping(bool snapping) { m_snapping = snapping; }

    bool IsPressed() const { return m_pressed; }
    bool IsDragging() const { return m_dragging; }
    bool IsFlinging() const { return m_inertia; }
    bool IsBarDriven() const { return m_barDriven; }
    float GetVelocity() const { return m_velocity; }
    float GetDragTarget() const { return m_dragTarget; }
    int32_t GetTargetIndex() const { return m_targetIndex; }
    int32_t GetSampleCount() const { return m_dragSamples.Count(); }
    int32_t GetSampleCapacity() const { return m_dragSamples.Capacity(); }

    void OnUpdate(float dt) override;
    void OnDraw(Canvas& canvas) override;
    void OnAttached() override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;

    void OnScrollBarMoved(ChainScrollBar* bar) override;
    void OnScrollBarReleased(ChainScrollBar* bar) override;

protected:
    float GetPitch() const { return static_cast<float>(m_itemSize + m_spacing); }
    float GetViewLength() const { return m_horizontal ? GetWidth() : GetHeight(); }
    void NotifyScroll();
    void NotifyScrollFinished();

private:
    struct DragSample {
        float coordinate { 0.0f };
        float time { 0.0f };
    };

    float AxisCoordinate(float x, float y) const { return m_horizontal ? x : y; }
    void BeginDragSampling();
    float ReleaseVelocity() const;
    // The drag or bar target pulled back toward the allowed range.
    float DampedTarget(float target, float stretch) const;
    void ClampIndex();

    bool m_horizontal { false };
    int32_t m_itemCount { 1 };
    int32_t m_itemSize { 100 };
    int32_t m_spacing { 0 };
    int32_t m_visibleCountOverride { 0 };
    float m_followSpeed { 6000.0f };
    float m_snapSpeed { 1500.0f };
    float m_overscroll { 0.0f };
    bool m_snapping { true };
    Array<DragSample> m_dragSamples { 32 };
    float m_dragClock { 0.0f };
    int32_t m_index { 0 };
    float m_position { 0.0f };
    bool m_scrolling { false };
    bool m_pressed { false };
    bool m_dragging { false };
    float m_pressCoordinate { 0.0f };
    float m_pressPosition { 0.0f };
    float m_dragTarget { 0.0f };
    bool m_inertia { false };
    float m_velocity { 0.0f };
    int32_t m_targetIndex { -1 };
    bool m_barDriven { false };
    Array<TouchScrollListener*> m_listeners { 32 };
};

}
