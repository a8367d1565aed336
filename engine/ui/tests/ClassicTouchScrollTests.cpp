#include "engine/render/Canvas.h"
#include "engine/ui/ChainScrollBar.h"
#include "engine/ui/ScrollButton.h"
#include "engine/ui/TouchScrollController.h"
#include "engine/ui/TouchScrollListener.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Kest {
namespace {

constexpr float Frame = 1.0f / 60.0f;

struct CountingListener : TouchScrollListener {
    int scrolls { 0 };
    int finished { 0 };
    void OnTouchScroll(TouchScrollController*) override { ++scrolls; }
    void OnTouchScrollFinished(TouchScrollController*) override { ++finished; }
};

// A vertical list of 10 items of 100 pixels in a 400-pixel view: 4 visible,
// the last start item is 6.
class TouchScroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIServices::Reset();
        scroll.SetSize(200.0f, 400.0f);
        scroll.SetItemCount(10);
        scroll.AddListener(&listener);
    }
    void TearDown() override { UIServices::Reset(); }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += Frame)
            scroll.OnUpdate(Frame);
    }
    // Press at y0, move to y1 in `steps` moves spread over `seconds`, release.
    void Drag(float y0, float y1, int steps, float seconds, bool release = true)
    {
        scroll.OnPointerDown(50.0f, y0, 1);
        for (int i = 1; i <= steps; ++i) {
            scroll.OnUpdate(seconds / static_cast<float>(steps));
            scroll.OnPointerMove(50.0f, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps));
        }
        if (release)
            scroll.OnPointerUp(50.0f, y1, 1);
    }

    TouchScrollController scroll;
    CountingListener listener;
};

TEST_F(TouchScroll, DerivedQuantitiesFollowSizeAndSpacing)
{
    struct Case {
        float height;
        int itemSize, spacing, override, count;
        float position;
        int visible, page;
        float offset, progress;
    };
    const Case cases[] = {
        { 400, 100, 0, 0, 10, 3.0f, 4, 4, -300, 0.5f },
        { 400, 90, 10, 0, 10, 3.0f, 4, 4, -300, 0.5f },     // spacing counts in the pitch
        { 400, 90, 20, 0, 10, 1.0f, 3, 4, -110, 1.0f / 7 }, // but not in the page size
        { 450, 100, 0, 0, 10, 0.0f, 4, 5, 0, 0.0f },        // page rounds half away from zero
        { 400, 100, 0, 2, 10, 8.0f, 2, 4, -800, 1.0f },     // override; progress clamps
        { 400, 100, 0, 0, 3, 1.0f, 4, 4, -100, 0.0f },      // everything fits
        { 400, 100, 0, 0, 0, -2.0f, 4, 4, 200, 0.0f },
    };
    for (const Case& c : cases) {
        TouchScrollController s;
        s.SetSize(100.0f, c.height);
        s.SetItemSize(c.itemSize);
        s.SetSpacing(c.spacing);
        s.SetVisibleCountOverride(c.override);
        s.SetItemCount(c.count);
        s.SetPosition(c.position);
        EXPECT_EQ(s.GetVisibleCount(), c.visible) << c.height << " " << c.itemSize;
        EXPECT_EQ(s.GetPageItemCount(), c.page) << c.height << " " << c.itemSize;
        EXPECT_FLOAT_EQ(s.GetPixelOffset(), c.offset) << c.height << " " << c.itemSize;
        EXPECT_FLOAT_EQ(s.GetProgress(), c.progress) << c.height << " " << c.itemSize;
    }
}

TEST_F(TouchScroll, HorizontalUsesWidthAndX)
{
    scroll.SetHorizontal(true);
    scroll.SetSize(300.0f, 1000.0f);
    EXPECT_EQ(scroll.GetVisibleCount(), 3);
    scroll.OnPointerDown(200.0f, 10.0f, 1);
    scroll.OnPointerMove(200.0f, 500.0f); // far along y: no drag
    EXPECT_FALSE(scroll.IsDragging());
    scroll.OnPointerMove(100.0f, 10.0f);
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FLOAT_EQ(scroll.GetDragTarget(), 1.0f);
}

TEST_F(TouchScroll, ScrollAbilityByIndexAndCount)
{
    struct Case {
        int count, index;
        bool can, forward, back;
    };
    const Case cases[] = {
        { 10, 0, true, true, false }, { 10, 3, true, true, true }, { 10, 6, true, false, true },
        { 4, 0, false, false, false }, { 3, 0, false, false, false }, { 0, 0, false, false, false },
    };
    for (const Case& c : cases) {
        scroll.SetItemCount(c.count);
        scroll.SetIndex(c.index);
        EXPECT_EQ(scroll.CanScroll(), c.can) << c.count << "/" << c.index;
        EXPECT_EQ(scroll.CanScrollForward(), c.forward) << c.count << "/" << c.index;
        EXPECT_EQ(scroll.CanScrollBack(), c.back) << c.count << "/" << c.index;
    }
}

TEST_F(TouchScroll, ShortPressStartsNoDragAndOnlyClampsIndex)
{
    scroll.SetIndex(9); // stored as 9, above the last start item
    scroll.OnPointerDown(50.0f, 200.0f, 1);
    scroll.OnPointerMove(50.0f, 206.0f);
    scroll.OnPointerMove(50.0f, 194.0f);
    EXPECT_FALSE(scroll.IsDragging());
    scroll.OnPointerUp(50.0f, 194.0f, 1);
    EXPECT_FALSE(scroll.IsPressed());
    EXPECT_FALSE(scroll.IsFlinging());
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 9.0f);
    EXPECT_EQ(scroll.GetIndex(), 6);
}

TEST_F(TouchScroll, DragTargetCountsThePixelsBeforeTheThreshold)
{
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    scroll.OnPointerMove(50.0f, 293.0f);
    ASSERT_TRUE(scroll.IsDragging());
    EXPECT_TRUE(scroll.IsScrolling());
    EXPECT_FLOAT_EQ(scroll.GetDragTarget(), 0.07f);
    scroll.OnPointerMove(50.0f, 150.0f);
    EXPECT_FLOAT_EQ(scroll.GetDragTarget(), 1.5f);
    // The position follows with a lag and never overshoots the target.
    scroll.OnUpdate(0.001f);
    EXPECT_GT(scroll.GetPosition(), 0.0f);
    EXPECT_LT(scroll.GetPosition(), 1.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 1.5f);
    EXPECT_EQ(scroll.GetIndex(), 2);
}

TEST_F(TouchScroll, ZeroFollowSpeedJumpsToTheTarget)
{
    scroll.SetFollowSpeed(0.0f);
    Drag(300.0f, 100.0f, 1, 0.0f, false);
    scroll.OnUpdate(Frame);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 2.0f);
}

TEST_F(TouchScroll, ReleaseWithOneSampleGivesNoFlingAndRoundsTheIndex)
{
    scroll.SetFollowSpeed(0.0f);
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    scroll.OnPointerMove(50.0f, 140.0f);
    scroll.OnUpdate(Frame);
    scroll.OnPointerUp(50.0f, 140.0f, 1);
    EXPECT_FALSE(scroll.IsFlinging());
    EXPECT_EQ(scroll.GetVelocity(), 0.0f);
    EXPECT_EQ(scroll.GetIndex(), 2); // 1.6 rounded
}

TEST_F(TouchScroll, SamplesWithoutTimeSpanGiveNoFling)
{
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    scroll.OnPointerMove(50.0f, 250.0f);
    scroll.OnPointerMove(50.0f, 100.0f); // same clock: no measurable speed
    scroll.OnPointerUp(50.0f, 100.0f, 1);
    EXPECT_FALSE(scroll.IsFlinging());
    EXPECT_EQ(scroll.GetVelocity(), 0.0f);
}

TEST_F(TouchScroll, FlingDeceleratesThenSettlesOnAWholeItem)
{
    Drag(300.0f, 210.0f, 2, 0.05f);
    ASSERT_TRUE(scroll.IsFlinging());
    EXPECT_FLOAT_EQ(scroll.GetVelocity(), -1800.0f); // the 45 pixels sampled in 0.025 s
    const float before = scroll.GetPosition();
    scroll.OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(scroll.GetVelocity(), -1300.0f);
    EXPECT_NEAR(scroll.GetPosition(), before + 1.3f, 1e-4f);
    EXPECT_EQ(listener.finished, 0);
    Run(0.3f);
    EXPECT_FALSE(scroll.IsFlinging());
    EXPECT_EQ(listener.finished, 1);
    EXPECT_FALSE(scroll.IsScrolling());
    Run(2.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), std::round(scroll.GetPosition()));
    EXPECT_EQ(static_cast<float>(scroll.GetIndex()), scroll.GetPosition());
    EXPECT_EQ(listener.finished, 1);
}

TEST_F(TouchScroll, SampleWindowKeepsTheLastFifthOfASecond)
{
    scroll.OnPointerDown(50.0f, 390.0f, 1);
    for (int i = 0; i < 60; ++i) {
        scroll.OnPointerMove(50.0f, 380.0f - static_cast<float>(i));
        scroll.OnUpdate(0.01f);
    }
    // 0.6 s of moves 0.01 s apart; about 0.2 s of them remain, so the
    // release speed is that of the last 0.2 s.
    EXPECT_GE(scroll.GetSampleCount(), 20);
    EXPECT_LE(scroll.GetSampleCount(), 22);
    EXPECT_EQ(scroll.GetSampleCapacity(), 32);
    scroll.OnPointerUp(50.0f, 321.0f, 1);
    EXPECT_NEAR(scroll.GetVelocity(), -100.0f, 1.0f);
    // The next drag reuses the storage.
    Drag(300.0f, 200.0f, 4, 0.1f);
    EXPECT_EQ(scroll.GetSampleCapacity(), 32);
}

TEST_F(TouchScroll, RubberBandShowsAQuarterOfTheOverdragWithFourVisible)
{
    scroll.SetOverscroll(1.0f);
    Drag(100.0f, 300.0f, 1, 0.0f, false); // two items past the start
    Run(1.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), -0.5f);
    EXPECT_FLOAT_EQ(scroll.GetPixelOffset(), 50.0f);
    scroll.OnPointerUp(50.0f, 300.0f, 1);
    Run(2.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 0.0f);
}

TEST_F(TouchScroll, WithoutOverscrollTheHardBoundsHoldTheEnds)
{
    Drag(100.0f, 300.0f, 1, 0.0f, false);
    Run(1.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 0.0f);
    scroll.OnPointerMove(50.0f, 1900.0f); // far past the end
    Run(1.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 0.0f);
    scroll.OnPointerMove(50.0f, -1900.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 6.0f);
}

TEST_F(TouchScroll, FlingPastTheEndStopsAndSettlesOnTheLastStart)
{
    scroll.SetIndex(5);
    Drag(300.0f, 200.0f, 2, 0.02f); // 5000 px/s toward the end
    ASSERT_TRUE(scroll.IsFlinging());
    int frames = 0;
    while (scroll.IsFlinging() && frames < 600) {
        scroll.OnUpdate(Frame);
        EXPECT_LE(scroll.GetPosition(), 6.0f);
        ++frames;
    }
    EXPECT_LT(frames, 60); // stopped at the end, long before the speed ran out
    Run(2.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 6.0f);
    EXPECT_EQ(scroll.GetIndex(), 6);
}

TEST_F(TouchScroll, WhenAllItemsFitTheIndexStaysZero)
{
    scroll.SetItemCount(3);
    EXPECT_FALSE(scroll.CanScrollForward());
    Drag(300.0f, 100.0f, 2, 0.1f);
    EXPECT_EQ(scroll.GetIndex(), 0);
    Run(2.0f);
    EXPECT_EQ(scroll.GetIndex(), 0);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 0.0f);
}

TEST_F(TouchScroll, ScrollForwardSettlesOnTheNextItem)
{
    scroll.ScrollForward();
    EXPECT_EQ(scroll.GetIndex(), 1);
    EXPECT_EQ(scroll.GetTargetIndex(), 1);
    EXPECT_EQ(listener.scrolls, 1);
    Run(1.0f);
    EXPECT_NEAR(scroll.GetPosition(), 1.0f, 0.001f); // settled within the rest tolerance
    EXPECT_EQ(scroll.GetTargetIndex(), -1);
    EXPECT_GT(listener.scrolls, 2);

    scroll.SetIndex(6);
    const int before = listener.scrolls;
    scroll.ScrollForward();
    EXPECT_EQ(scroll.GetIndex(), 6);
    EXPECT_EQ(listener.scrolls, before);
    scroll.ScrollBack();
    Run(1.0f);
    EXPECT_NEAR(scroll.GetPosition(), 5.0f, 0.001f);
}

TEST_F(TouchScroll, SnappingOffLeavesThePositionWhereTheDragEnded)
{
    scroll.SetSnapping(false);
    scroll.SetFollowSpeed(0.0f);
    Drag(300.0f, 170.0f, 1, 0.0f, false);
    scroll.OnUpdate(Frame);
    scroll.OnPointerUp(50.0f, 170.0f, 1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 1.3f);
}

TEST_F(TouchScroll, SetIndexAboveTheCountSettlesWithinBounds)
{
    scroll.SetIndex(14);
    EXPECT_EQ(scroll.GetIndex(), 10);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 14.0f);
    scroll.OnUpdate(Frame);
    EXPECT_LE(scroll.GetPosition(), 6.0f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 6.0f);
    EXPECT_EQ(scroll.GetIndex(), 6);
    scroll.SetIndex(-3);
    EXPECT_EQ(scroll.GetIndex(), 0);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), -3.0f);
}

TEST_F(TouchScroll, LeavingCancelsAPressButNotADrag)
{
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    scroll.OnPointerLeave();
    scroll.OnPointerMove(50.0f, 100.0f);
    EXPECT_FALSE(scroll.IsDragging());

    scroll.OnPointerDown(50.0f, 300.0f, 1);
    scroll.OnPointerMove(50.0f, 250.0f);
    scroll.OnPointerLeave();
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_TRUE(scroll.IsPressed());
}

TEST_F(TouchScroll, PressDuringAFlingContinuesAsADragFromHere)
{
    Drag(300.0f, 210.0f, 2, 0.05f);
    scroll.OnUpdate(0.1f);
    ASSERT_TRUE(scroll.IsFlinging());
    const float here = scroll.GetPosition();
    scroll.OnPointerDown(50.0f, 200.0f, 1);
    EXPECT_FALSE(scroll.IsFlinging());
    EXPECT_EQ(scroll.GetVelocity(), 0.0f);
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FLOAT_EQ(scroll.GetDragTarget(), here);
    Run(0.5f);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), here);
    EXPECT_EQ(listener.finished, 0); // one gesture, still under way
}

TEST_F(TouchScroll, OnlyThePrimaryButtonOfAnAvailableWidgetPresses)
{
    scroll.OnPointerDown(50.0f, 300.0f, 2);
    EXPECT_FALSE(scroll.IsPressed());
    scroll.SetBlocked(true);
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    EXPECT_FALSE(scroll.IsPressed());
    scroll.SetBlocked(false);
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    EXPECT_TRUE(scroll.IsPressed());
    scroll.OnPointerUp(50.0f, 300.0f, 3);
    EXPECT_TRUE(scroll.IsPressed());
}

TEST_F(TouchScroll, DragTakesAndReleasesThePointerCapture)
{
    WidgetManager manager(nullptr);
    manager.AddChild(&scroll);
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    EXPECT_EQ(manager.GetCaptured(), nullptr);
    scroll.OnPointerMove(50.0f, 200.0f);
    EXPECT_EQ(manager.GetCaptured(), &scroll);
    scroll.OnPointerUp(50.0f, 200.0f, 1);
    EXPECT_EQ(manager.GetCaptured(), nullptr);

    // While the manager filters input a new press does not start.
    manager.SetInputFilter(true, true, true, true, 0);
    scroll.OnPointerDown(50.0f, 300.0f, 1);
    EXPECT_FALSE(scroll.IsPressed());
    manager.SetInputFilter(false, true, true, true, 0);
    manager.RemoveChild(&scroll);
}

TEST_F(TouchScroll, AttachingJumpsToTheCurrentItem)
{
    scroll.ScrollForward();
    scroll.ScrollForward();
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 0.0f);
    WidgetManager manager(nullptr);
    manager.AddChild(&scroll);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 2.0f);
    EXPECT_EQ(scroll.GetTargetIndex(), -1);
    manager.RemoveChild(&scroll);
}

TEST_F(TouchScroll, ListenersAreToldInOrderAndTwiceWhenAddedTwice)
{
    CountingListener second;
    scroll.AddListener(nullptr);
    scroll.AddListener(&second);
    scroll.AddListener(&second);
    scroll.Reset();
    EXPECT_EQ(listener.scrolls, 1);
    EXPECT_EQ(second.scrolls, 2);
    // A frame that moves nothing tells nobody.
    scroll.OnUpdate(Frame);
    EXPECT_EQ(listener.scrolls, 1);
}

TEST_F(TouchScroll, ScrollBarDrivesThePositionWhileItsThumbIsHeld)
{
    ChainScrollBar bar;
    bar.SetListener(&scroll);
    bar.SetSize(60.0f, 200.0f);
    bar.GetThumb()->SetSize(30.0f, 40.0f);
    scroll.OnScrollBarMoved(nullptr);

    bar.OnPointerMove(10.0f, 50.0f); // thumb not held: nothing to follow
    EXPECT_FALSE(scroll.IsBarDriven());

    bar.OnPointerDown(10.0f, 5.0f, 1);
    ASSERT_TRUE(bar.IsThumbHeld());
    bar.OnPointerMove(10.0f, 89.0f); // thumb at y 82 of -2..166: half
    EXPECT_TRUE(scroll.IsBarDriven());
    EXPECT_TRUE(scroll.IsScrolling());
    EXPECT_FLOAT_EQ(scroll.GetDragTarget(), 3.0f);
    scroll.OnUpdate(Frame);
    EXPECT_FLOAT_EQ(scroll.GetPosition(), 3.0f);
    bar.OnPointerUp(10.0f, 89.0f, 1);
    EXPECT_FALSE(scroll.IsBarDriven());
    scroll.OnUpdate(Frame);
    EXPECT_EQ(listener.finished, 1);
}

TEST_F(TouchScroll, DrawsOnlyWithDebugDrawing)
{
    Canvas canvas(nullptr, nullptr);
    scroll.OnDraw(canvas);
    EXPECT_EQ(canvas.GetBatchKind(), Canvas::BatchNone);
    UIServices::Get().widgetDebugDraw = true;
    scroll.OnDraw(canvas);
    EXPECT_EQ(canvas.GetBatchKind(), Canvas::BatchLines);
}

TEST_F(TouchScroll, ReportsItsClassRecord)
{
    EXPECT_STREQ(scroll.GetMetainfo()->name, "TouchScrollController");
    EXPECT_EQ(scroll.GetMetainfo()->parent, Widget::StaticMetainfo());
}

}
}
