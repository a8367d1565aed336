#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/Geometry.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/ScrollControllerListener.h"

#include <array>
#include <memory>

namespace Kest {

class ScrollSettings;

// The model behind a layout scroll view. It knows three widgets it does not
// own: the content (the widget that moves; its position is the scroll offset),
// the viewport (the window it is seen through; only its rectangle is read) and
// the items container (whose children are the scrollable items). The content
// moves only through one of four ScrollSettings slots: an instant jump, an
// animated scroll, following a finger and settling after the finger is
// lifted. Every real move is announced to the listeners with the scroll kind
// (slot number plus one). Main thread only.
class ScrollController {
public:
    enum Direction : int { DirectionUndecided = -1, DirectionAuto = 0, DirectionHorizontal = 1, DirectionVertical = 2 };
    enum Alignment : int { AlignBegin = 0, AlignCentre = 1, AlignEnd = 2 };
    enum Kind : int { KindNone = 0, KindInstant = 1, KindAnimated = 2, KindDrag = 3, KindSettle = 4 };

    ScrollController();
    // Tells every listener OnControllerDestroyed, then destroys the slots, the
    // last one first (a slot still scrolling reports its end, which is only
    // forgotten), then drops the listener list (detaching the tokens).
    ~ScrollController();
    ScrollController(const ScrollController&) = delete;
    ScrollController& operator=(const ScrollController&) = delete;

    // Setting the content or the viewport decides the direction once both
    // exist, then tells the listeners (also when the widget is null).
    void SetContent(Widget* content);
    void SetViewport(Widget* viewport);
    // A layout-based content offers its own layout as the items container; the
    // argument is then ignored.
    void SetItemsContainer(Widget* widget);
    // 0 decides automatically, 1 horizontal, 2 vertical.
    void SetForcedDirection(int direction);
    // "Begin", "End" (exact case), anything else centres.
    void SetAlignment(const StringT<char>& text);
    [[nodiscard]] TokenPtr<ScrollControllerListener> AddListener(ScrollControllerListener* listener);

    // `correct` sends the target through the slot's corrector first.
    void ScrollTo(float x, float y, bool correct);
    void ScrollToAnimated(float x, float y, bool correct);
    // Centres the item in the viewport; nothing when it is not an item.
    void ScrollToItem(Widget* item, bool correct);
    void BeginDrag();
    // Only between BeginDrag and EndDrag.
    void DragTo(float x, float y, bool correct);
    // Settles the content in range when the drag moved it.
    void EndDrag();
    // Puts the content back into its allowed range at once.
    void Revalidate();
    void ResetScroll();
    // Advances the active slot; the owning widget calls it every frame.
    void Update(float dt);
    void NotifyLayoutChanged();

    bool IsScrolling() const { return m_dragging || m_activeSettings != nullptr; }
    bool CanScroll() const;
    int GetDirection() const { return m_direction; }
    int GetForcedDirection() const { return m_forcedDirection; }
    int GetAlignment() const { return m_alignment; }
    // 1 to 4 for the active slot, 0 when none.
    int GetActiveKind() const;
    bool IsDragging() const { return m_dragging; }
    PointF GetDragStart() const { return m_dragStart; }

    // (x, y) or (width, height), (0, 0) for a missing widget. With axisFirst
    // and vertical scrolling the pair is swapped, so .x is along the axis.
    PointF GetContentPosition(bool axisFirst) const;
    PointF GetContentSize(bool axisFirst) const;
    PointF GetViewportSize(bool axisFirst) const;
    // (0, 0) when there is no items container or it is the content itself.
    PointF GetItemsContainerPosition(bool axisFirst) const;
    // A shared empty list when there is no items container.
    WidgetList<Widget>& GetItemsContainerChildren() const;
    Widget* FindContentWidgetAt(float x, float y) const;

    // (b, a) for vertical scrolling, else (a, b): reads a point main axis
    // first and turns a main-axis-first pair back into x and y.
    static PointF OrderByDirection(float a, float b, int direction);
    // Equal within single-precision relative epsilon, or both tiny.
    static bool NearlyEqual(float a, float b);

    // The offset that puts the item's centre at the origin, or with
    // toViewportCentre at the viewport's centre. False when the item or the
    // viewport is missing or the item is not a child of the items container.
    bool ComputeItemOffset(Widget* item, PointF& out, bool toViewportCentre) const;
    // Runs the point through the corrector of the slot of `kind` (1 to 4);
    // true when that changed it (the point is then updated).
    bool CorrectPosition(PointF& point, int kind) const;

    Widget* GetContent() const { return m_content; }
    Widget* GetItemsContainer() const { return m_itemsContainer; }
    Widget* GetViewport() const { return m_viewport; }
    // Slot 0 to 3, null otherwise.
    ScrollSettings* GetSettings(int slot) const;
    ScrollSettings* GetActiveSettings() const { return m_activeSettings; }
    const AutoListenerList<ScrollControllerListener>& GetListeners() const { return m_listeners; }

private:
    void StartScroll(float x, float y, int slot, bool correct);
    void DecideDirection();
    // Drops the active slot's callbacks and leaves it.
    void ReleaseActiveSlot();
    void OnScrollerStep(const PointF& point);
    void OnScrollFinished(ScrollSettings* settings);

    Widget* m_content { nullptr };
    Widget* m_itemsContainer { nullptr };
    Widget* m_viewport { nullptr };
    bool m_dragging { false };
    PointF m_dragStart;
    ScrollSettings* m_activeSettings { nullptr };
    // The destructor empties the slots, the last first; the listener list
    // (detaching every token) dies with the members.
    std::array<std::unique_ptr<ScrollSettings>, 4> m_settings;
    AutoListenerList<ScrollControllerListener> m_listeners;
    int m_forcedDirection { DirectionAuto };
    int m_direction { DirectionUndecided };
    int m_alignment { AlignCentre };
    bool m_tearingDown { false };
};

}
