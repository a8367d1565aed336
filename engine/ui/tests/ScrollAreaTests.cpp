#include "engine/render/Canvas.h"
#include "engine/time/Timer.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/ScrollAreaControllerVertical.h"
#include "engine/ui/ScrollAreaControllerVerticalOrHorizontal.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/ui/InertialAxis.h"
#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Kest {
namespace {

using Testing::Join;
using Testing::Journal;
using Testing::RecordingWidget;

// Draws nothing but remembers the clip it was drawn under.
class ClipProbe : public UIWidget {
public:
    void OnDraw(Canvas& canvas) override { clips.push_back(canvas.GetClipRect()); }
    std::vector<RectF> clips;
};

// An area of 400 x 400 at (100, 100) on a 1000 x 1000 screen, attached to a
// widget manager so that the hit search and the pointer capture work.
// Inertia samples read the manual monotonic clock; tweens read the frame clock.
class ScrollAreaTest : public testing::Test {
protected:
    void SetUp() override
    {
        Timer::SetClockSource(&m_frameMs);
        manager.OnScreenResized(1000, 1000);
        area = std::make_unique<UIScrollArea>();
        area->SetRect(100.0f, 100.0f, 400.0f, 400.0f);
        manager.AddChild(area.get());
        area->SetOnScrolled([this](const PointF& p) { scrolled.push_back(p); });
        area->SetOnContentRemoved([this](Widget* w) { removed.push_back(w); });
    }

    void TearDown() override
    {
        area.reset();
        manager.RemoveAllChildren(false, true);
        WidgetDeletionManager::FlushAll();
        Timer::SetClockSource(nullptr);
    }

    // Content of the given size with two items: A near the top, B far down.
    void SetContent(float width, float height)
    {
        content = std::make_unique<ClipProbe>();
        content->SetSize(width, height);
        itemA = std::make_unique<RecordingWidget>(&journal, "A", RectF { 50.0f, 120.0f, 100.0f, 40.0f });
        itemB = std::make_unique<RecordingWidget>(&journal, "B", RectF { 20.0f, 700.0f, 100.0f, 40.0f });
        content->AddChild(itemA.get());
        content->AddChild(itemB.get());
        area->SetContent(content.get());
        scrolled.clear();
        journal.clear();
    }

    void AdvanceFrameMs(uint32_t ms) { m_frameMs += ms; }

    PointF Position() const { return area->GetScrollPosition(); }

    // Press, then moves (one 10 ms sample apart), then release; area coordinates.
    void Drag(std::vector<PointF> path, bool release = true)
    {
        area->OnPointerDown(path[0].x, path[0].y, 1);
        for (size_t i = 1; i < path.size(); ++i) {
            clock.Advance(10);
            area->OnPointerMove(path[i].x, path[i].y);
        }
        if (release)
            area->OnPointerUp(path.back().x, path.back().y, 1);
    }

    // Frames of `dt` seconds until nothing moves any more; the distance coasted.
    PointF Coast(float dt, int* frames = nullptr)
    {
        const PointF start = Position();
        int count = 0;
        for (PointF last = start; count < 1000; ++count) {
            area->Update(dt);
            const PointF now = Position();
            if (now.x == last.x && now.y == last.y)
                break;
            last = now;
        }
        if (frames)
            *frames = count;
        return { Position().x - start.x, Position().y - start.y };
    }

    Testing::ManualClock clock;
    uint32_t m_frameMs { 50000 };
    WidgetManager manager { nullptr };
    Journal journal;
    std::vector<PointF> scrolled;
    std::vector<Widget*> removed;
    std::unique_ptr<ClipProbe> content;
    std::unique_ptr<RecordingWidget> itemA;
    std::unique_ptr<RecordingWidget> itemB;
    std::unique_ptr<UIScrollArea> area;
};

// ---- Inertial axis ---------------------------------------------------------

TEST(InertialAxis, VelocityComesFromTheLastTwoSamples)
{
    Testing::ManualClock clock(1000);
    InertialAxis axis(500.0f, 500.0f);
    axis.Drag(10.0f); // not tracking: ignored
    EXPECT_EQ(axis.GetVelocity(), 0.0f);

    axis.BeginDrag();
    axis.Drag(100.0f);
    EXPECT_EQ(axis.GetVelocity(), 0.0f) << "one sample gives no velocity";
    clock.Advance(10);
    axis.Drag(80.0f);
    EXPECT_FLOAT_EQ(axis.GetVelocity(), -1000.0f); // -20 per 10 ms, times 500
    clock.Advance(20);
    axis.Drag(120.0f);
    EXPECT_FLOAT_EQ(axis.GetVelocity(), 1000.0f);
    // Two moves in one millisecond: the second is measured from the older sample.
    axis.Drag(200.0f);
    EXPECT_FLOAT_EQ(axis.GetVelocity(), 1000.0f);
    clock.Advance(10);
    axis.Drag(210.0f);
    EXPECT_FLOAT_EQ(axis.GetVelocity(), 4500.0f); // 90 over 10 ms

    axis.BeginDrag(); // already tracking: keeps its state
    EXPECT_FLOAT_EQ(axis.GetVelocity(), 4500.0f);
    axis.EndDrag();
    EXPECT_FALSE(axis.IsDragging());
    EXPECT_FLOAT_EQ(axis.GetVelocity(), 4500.0f) << "stopping keeps the velocity";
    axis.Reset();
    EXPECT_EQ(axis.GetVelocity(), 0.0f);
}

TEST(InertialAxis, CoastsWithConstantDecelerationUntilItStops)
{
    Testing::ManualClock clock(1000);
    std::vector<float> steps;
    InertialAxis axis(500.0f, 500.0f, [&](float d) { steps.push_back(d); });
    axis.BeginDrag();
    axis.Drag(0.0f);
    clock.Advance(10);
    axis.Drag(-20.0f); // -1000 units/s
    axis.Update(0.1f);
    EXPECT_TRUE(steps.empty()) << "no coasting while tracking";
    axis.EndDrag();

    for (int i = 0; i < 30; ++i)
        axis.Update(0.1f);
    // 1000, 950, ... 50 units/s for 0.1 s each; the step that would cross zero stops it.
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_FLOAT_EQ(steps.front(), -100.0f);
    EXPECT_FLOAT_EQ(steps[1], -95.0f);
    EXPECT_NEAR(steps.back(), -5.0f, 1e-3f);
    float total = 0.0f;
    for (float s : steps)
        total += s;
    EXPECT_NEAR(total, -1050.0f, 0.05f);
    EXPECT_EQ(axis.GetVelocity(), 0.0f);
}

// ---- Clamping and placement --------------------------------------------------

TEST_F(ScrollAreaTest, ContentShorterThanTheAreaStaysAtTheStart)
{
    area->SetSize(400.0f, 500.0f);
    SetContent(300.0f, 300.0f);
    for (const PointF& p : { PointF { 0.0f, -50.0f }, PointF { -10.0f, 80.0f }, PointF { -500.0f, -500.0f } }) {
        area->ScrollBy(p.x, p.y);
        EXPECT_EQ(Position().x, 0.0f);
        EXPECT_EQ(Position().y, 0.0f);
        area->SetScrollPosition(p.x, p.y);
        EXPECT_EQ(Position().x, 0.0f);
        EXPECT_EQ(Position().y, 0.0f);
    }
}

TEST_F(ScrollAreaTest, PlacementIsClampedAndAnnounced)
{
    SetContent(1000.0f, 1000.0f); // range -600 .. 0 on both axes
    struct Case { bool relative; PointF from; PointF request; PointF placed; PointF heard; };
    const Case cases[] = {
        // Both calls report where the content went, not the request.
        { false, { 0, 0 }, { 0, -900 }, { 0, -600 }, { 0, -600 } },
        { true, { 0, 0 }, { 0, -900 }, { 0, -600 }, { 0, -600 } },
        { false, { 0, 0 }, { -250, -100 }, { -250, -100 }, { -250, -100 } },
        { true, { -250, -100 }, { 30, -20 }, { -220, -120 }, { -220, -120 } },
        { true, { -10, -10 }, { 50, 50 }, { 0, 0 }, { 0, 0 } },
        { false, { 0, 0 }, { 20, -700 }, { 0, -600 }, { 0, -600 } },
    };
    for (const Case& c : cases) {
        area->SetScrollPosition(c.from.x, c.from.y);
        scrolled.clear();
        if (c.relative)
            area->ScrollBy(c.request.x, c.request.y);
        else
            area->SetScrollPosition(c.request.x, c.request.y);
        EXPECT_EQ(Position().x, c.placed.x) << c.request.x << "," << c.request.y;
        EXPECT_EQ(Position().y, c.placed.y) << c.request.x << "," << c.request.y;
        ASSERT_EQ(scrolled.size(), 1u);
        EXPECT_EQ(scrolled[0].x, c.heard.x);
        EXPECT_EQ(scrolled[0].y, c.heard.y);
    }
}

TEST_F(ScrollAreaTest, WithoutContentNothingMovesAndPositionReadsZero)
{
    area->SetScrollPosition(-10.0f, -10.0f);
    area->UpdateContentSize();
    EXPECT_TRUE(scrolled.empty());
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_EQ(area->GetContentSize().x, 0.0f);
}

TEST_F(ScrollAreaTest, ContentSizeChangesReclampThePosition)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollPosition(-500.0f, -550.0f);
    content->SetSize(700.0f, 1000.0f);
    area->UpdateContentSize();
    EXPECT_EQ(area->GetContentSize().x, 700.0f);
    EXPECT_EQ(Position().x, -300.0f);
    EXPECT_EQ(Position().y, -550.0f);
}

TEST_F(ScrollAreaTest, ContentIsSwappedAndHandedBackButNeverDeleted)
{
    float multiplier = 0.5f;
    area->SetAlphaMultiplierSource(&multiplier);
    SetContent(1000.0f, 1000.0f);
    EXPECT_EQ(content->GetAlphaMultiplierSource(), &multiplier);
    EXPECT_EQ(content->GetParent(), area->GetContentHolder());
    area->SetScrollPosition(-100.0f, -200.0f);

    ClipProbe second;
    second.SetRect(30.0f, 40.0f, 500.0f, 2000.0f);
    area->SetContent(&second);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], content.get());
    EXPECT_EQ(content->GetParent(), nullptr);
    EXPECT_EQ(content->GetAlphaMultiplierSource(), nullptr);
    // The new content starts at its beginning, placed at the holder's origin.
    EXPECT_EQ(second.GetX(), 0.0f);
    EXPECT_EQ(second.GetY(), 0.0f);
    EXPECT_EQ(area->GetContentSize().y, 2000.0f);
    EXPECT_EQ(Position().y, 0.0f);
    ASSERT_FALSE(scrolled.empty());
    EXPECT_EQ(scrolled.back().x, 0.0f);
    EXPECT_EQ(scrolled.back().y, 0.0f);

    // Removing only: the holder stays where it was, empty.
    area->SetScrollPosition(-50.0f, -300.0f);
    area->SetContent(nullptr);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[1], &second);
    EXPECT_EQ(area->GetContentHolder()->GetChildCount(), 0);
    EXPECT_EQ(area->GetContentHolder()->GetX(), -50.0f);
    EXPECT_EQ(area->GetContentHolder()->GetY(), -300.0f);
    EXPECT_EQ(area->GetContent(), nullptr);
    area->SetAlphaMultiplierSource(nullptr);
}

TEST_F(ScrollAreaTest, DestructionHandsTheContentBack)
{
    SetContent(1000.0f, 1000.0f);
    area.reset();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], content.get());
    EXPECT_EQ(content->GetParent(), nullptr);
    EXPECT_EQ(itemA->GetParent(), content.get()) << "the content keeps its own children";
    EXPECT_FALSE(WidgetDeletionManager::Instance().IsEmpty()) << "holder and front widget are queued";
}

TEST_F(ScrollAreaTest, FrontWidgetCoversTheAreaAndIsHitFirst)
{
    EXPECT_STREQ(area->GetMetainfo()->name, "UIScrollArea");
    EXPECT_STREQ(area->GetMetainfo()->parent->name, "UIWidget");
    area->SetSize(300.0f, 200.0f);
    EXPECT_EQ(area->GetFrontWidget()->GetWidth(), 300.0f);
    EXPECT_EQ(area->GetFrontWidget()->GetHeight(), 200.0f);
    EXPECT_TRUE(area->HitTest(0.0f, 0.0f));
    EXPECT_TRUE(area->HitTest(299.0f, 199.0f));
    EXPECT_FALSE(area->HitTest(300.0f, 10.0f));
    SetContent(1000.0f, 1000.0f);
    EXPECT_EQ(area->GetContentSize().x, 1000.0f) << "the holder keeps the content's size";
    // Over an item, the hit search still stops at the front widget.
    EXPECT_EQ(manager.FindWidgetAt(100.0f + 60.0f, 100.0f + 130.0f), area->GetFrontWidget());
}

// ---- Pointer input -----------------------------------------------------------

TEST_F(ScrollAreaTest, NewAreaIgnoresThePointerUntilAModeIsSet)
{
    SetContent(1000.0f, 1000.0f);
    int presses = 0;
    area->onPointerDown = [&](float, float) { ++presses; };
    manager.OnMouseDown(160, 230, 1); // over item A
    manager.OnMouseUp(160, 230, 1);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(journal.empty()) << Join(journal);
    EXPECT_NE(area->GetGestureController(), nullptr) << "a controller exists even in mode 0";

    area->SetScrollMode(UIScrollArea::Vertical);
    journal.clear();
    manager.OnMouseDown(160, 230, 1);
    EXPECT_EQ(manager.GetCaptured(), area.get());
    manager.OnMouseUp(160, 230, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(manager.GetCaptured(), nullptr);
    EXPECT_EQ(Join(journal), "A.down 10,10 b1; A.up 10,10 b1");
}

TEST_F(ScrollAreaTest, ScrollModeChoosesTheController)
{
    struct Case { int32_t mode; bool verticalOrHorizontal; bool vertical; };
    const Case cases[] = { { 2, true, false }, { 3, false, true }, { 1, false, false }, { 7, false, false }, { 0, false, false } };
    for (const Case& c : cases) {
        area->SetScrollMode(c.mode);
        ScrollAreaScroller* controller = area->GetGestureController();
        EXPECT_EQ(dynamic_cast<ScrollAreaControllerVerticalOrHorizontal*>(controller) != nullptr, c.verticalOrHorizontal) << c.mode;
        EXPECT_EQ(dynamic_cast<ScrollAreaControllerVertical*>(controller) != nullptr, c.vertical) << c.mode;
    }
}

TEST_F(ScrollAreaTest, WithoutAControllerOnlyTheCallbacksRun)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(5);
    Journal calls;
    area->onPointerDown = [&](float x, float y) { calls.push_back("down " + Testing::Pt(x, y)); };
    area->onPointerMove = [&](float x, float y) { calls.push_back("move " + Testing::Pt(x, y)); };
    area->onPointerUp = [&](float x, float y) { calls.push_back("up " + Testing::Pt(x, y)); };
    area->OnPointerDown(60.0f, 30.0f, 1);
    area->OnPointerMove(60.0f, 90.0f);
    area->OnPointerLeave();
    area->OnPointerUp(60.0f, 90.0f, 1);
    EXPECT_EQ(Join(calls), "down 60,30; move 60,90; up 60,90");
    EXPECT_TRUE(journal.empty()) << Join(journal);
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_EQ(manager.GetCaptured(), nullptr);
}

TEST_F(ScrollAreaTest, TapReachesTheItemInItsOwnWholeCoordinates)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::VerticalOrHorizontal);
    area->SetScrollPosition(0.0f, -100.0f);
    // Item A at (50, 120) in the content, the content at y -100: area (60.7, 30.9)
    // truncates to (60, 30), which is (10, 10) in the item.
    area->OnPointerDown(60.7f, 30.9f, 1);
    EXPECT_EQ(area->GetPressedChild(), itemA.get());
    area->OnPointerMove(63.0f, 33.0f); // 13 squared: below the drag threshold
    area->OnPointerUp(61.2f, 32.8f, 2);
    EXPECT_EQ(Join(journal), "A.down 10,10 b1; A.up 11,12 b2");
    EXPECT_EQ(area->GetPressedChild(), nullptr);
    EXPECT_EQ(Position().y, -100.0f);
}

TEST_F(ScrollAreaTest, DragTakesThePressBackFromTheItem)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    Drag({ { 60, 130 }, { 60, 120 }, { 60, 100 } }, false);
    EXPECT_EQ(Join(journal), "A.down 10,10 b1; A.leave");
    EXPECT_EQ(area->GetPressedChild(), nullptr);
    area->OnPointerUp(60.0f, 100.0f, 1);
    EXPECT_EQ(Join(journal), "A.down 10,10 b1; A.leave") << "the release is not passed on";
}

TEST_F(ScrollAreaTest, LeaveTakesThePressBackUnlessDragging)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->OnPointerDown(60.0f, 130.0f, 1);
    area->OnPointerLeave();
    EXPECT_EQ(Join(journal), "A.down 10,10 b1; A.leave");
    EXPECT_EQ(area->GetPressedChild(), nullptr);
    area->OnPointerUp(60.0f, 130.0f, 1);
    EXPECT_EQ(Join(journal), "A.down 10,10 b1; A.leave");

    // While dragging a leave changes nothing: the drag goes on under the capture.
    area->SetScrollPosition(0.0f, -300.0f);
    journal.clear();
    area->OnPointerDown(60.0f, 30.0f, 1);
    area->OnPointerMove(60.0f, 50.0f);
    area->OnPointerLeave();
    area->OnPointerMove(60.0f, 70.0f);
    EXPECT_EQ(Position().y, -290.0f);
    area->OnPointerUp(60.0f, 70.0f, 1);
}

TEST_F(ScrollAreaTest, PressedItemThatGoesAwayIsForgotten)
{
    SetContent(1000.0f, 1000.0f);
    // Like a layout, the content itself takes no pointer input; only its items do.
    content->SetHitTestable(false);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->OnPointerDown(60.0f, 300.0f, 1); // between the items: nothing there
    EXPECT_EQ(area->GetPressedChild(), nullptr);
    area->OnPointerUp(60.0f, 300.0f, 1);

    area->OnPointerDown(60.0f, 130.0f, 1);
    ASSERT_EQ(area->GetPressedChild(), itemA.get());
    itemA->DetachFromParent();
    EXPECT_EQ(area->GetPressedChild(), nullptr);
    area->OnPointerUp(60.0f, 130.0f, 1);

    area->SetScrollPosition(0.0f, -680.0f); // clamped to -600: item B 100 below the area's top
    journal.clear();
    area->OnPointerDown(30.0f, 110.0f, 1);
    ASSERT_EQ(area->GetPressedChild(), itemB.get());
    itemB.reset();
    EXPECT_EQ(area->GetPressedChild(), nullptr);
    area->OnPointerUp(30.0f, 110.0f, 1);
    EXPECT_EQ(Join(journal), "B.down 10,10 b1");
}

// ---- Gesture controllers -----------------------------------------------------

TEST_F(ScrollAreaTest, FirstClearMovementChoosesTheAxis)
{
    SetContent(1000.0f, 1000.0f);
    struct Case { float dx, dy; bool dragging; int axis; }; // axis: 0 none, 1 horizontal, 2 vertical
    const Case cases[] = {
        { 5, 5, false, 0 },    // squared distance exactly 50
        { 6, 5, true, 1 },
        { 5, 6, true, 2 },
        { -6, 5, true, 1 },
        { 0, -8, true, 2 },
        { 7, -7, true, 0 },    // diagonal: drag without an axis
        { 0, 7, false, 0 },
    };
    for (const Case& c : cases) {
        area->SetScrollMode(UIScrollArea::VerticalOrHorizontal); // a fresh controller
        auto* controller = static_cast<ScrollAreaControllerVerticalOrHorizontal*>(area->GetGestureController());
        area->SetScrollPosition(-300.0f, -300.0f);
        area->OnPointerDown(200.0f, 200.0f, 1);
        area->OnPointerMove(200.0f + c.dx, 200.0f + c.dy);
        EXPECT_EQ(controller->IsDragging(), c.dragging) << c.dx << "," << c.dy;
        const InertialAxis* expected = c.axis == 1 ? &controller->GetHorizontalAxis()
            : c.axis == 2                          ? &controller->GetVerticalAxis()
                                                   : nullptr;
        EXPECT_EQ(controller->GetActiveAxis(), expected) << c.dx << "," << c.dy;
        EXPECT_EQ(Position().x, -300.0f) << "the recognising move scrolls nothing";
        EXPECT_EQ(Position().y, -300.0f);
        area->OnPointerUp(200.0f + c.dx, 200.0f + c.dy, 1);
    }
}

TEST_F(ScrollAreaTest, DragFollowsHalfTheFingerOnTheChosenAxisOnly)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::VerticalOrHorizontal);
    area->SetScrollPosition(-300.0f, -300.0f);
    // Horizontal: the vertical part of the finger's way scrolls nothing.
    Drag({ { 200, 200 }, { 220, 200 }, { 260, 230 }, { 240, 290 } }, false);
    EXPECT_EQ(Position().x, -300.0f + (40.0f - 20.0f) * 0.5f);
    EXPECT_EQ(Position().y, -300.0f);
    area->OnPointerUp(240.0f, 290.0f, 1);
    area->Update(0.1f); // a short coast
    const PointF afterHorizontal = Position();
    EXPECT_EQ(afterHorizontal.y, -300.0f);

    Drag({ { 200, 200 }, { 200, 180 }, { 260, 140 } }, false);
    EXPECT_EQ(Position().x, afterHorizontal.x);
    EXPECT_EQ(Position().y, -320.0f);
    area->OnPointerUp(260.0f, 140.0f, 1);
}

TEST_F(ScrollAreaTest, DiagonalStartScrollsNothingUntilALaterDragChooses)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::VerticalOrHorizontal);
    area->SetScrollPosition(-300.0f, -300.0f);
    Drag({ { 200, 200 }, { 210, 210 }, { 250, 260 }, { 150, 100 } });
    EXPECT_EQ(Position().x, -300.0f);
    EXPECT_EQ(Position().y, -300.0f);
    area->Update(0.1f);
    EXPECT_EQ(Position().y, -300.0f);

    Drag({ { 200, 200 }, { 200, 210 }, { 200, 250 } });
    EXPECT_EQ(Position().y, -280.0f);
}

TEST_F(ScrollAreaTest, ReleasedDragCoastsOnItsAxisAndSlowsToAStop)
{
    SetContent(3000.0f, 3000.0f); // range -2600 .. 0
    area->SetScrollMode(UIScrollArea::VerticalOrHorizontal);
    struct Case { std::vector<PointF> path; PointF drag; PointF coast; };
    const Case cases[] = {
        // 20 finger units per 10 ms at scale 500: 1000 units/s, decelerating by
        // 500 units/s per second; in 0.1 s frames that coasts 1050 units.
        { { { 300, 300 }, { 300, 280 }, { 300, 260 }, { 300, 240 } }, { 0, -20 }, { 0, -1050 } },
        { { { 100, 300 }, { 120, 300 }, { 140, 305 }, { 160, 300 } }, { 20, 0 }, { 1050, 0 } },
    };
    for (const Case& c : cases) {
        area->SetScrollPosition(-1300.0f, -1300.0f);
        Drag(c.path);
        EXPECT_EQ(Position().x, -1300.0f + c.drag.x);
        EXPECT_EQ(Position().y, -1300.0f + c.drag.y);
        int frames = 0;
        const PointF coasted = Coast(0.1f, &frames);
        EXPECT_NEAR(coasted.x, c.coast.x, 0.1f);
        EXPECT_NEAR(coasted.y, c.coast.y, 0.1f);
        EXPECT_EQ(frames, 20);
    }
}

TEST_F(ScrollAreaTest, CoastingEndsAtTheBoundAndFrameTimesScaleIt)
{
    SetContent(3000.0f, 3000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->SetScrollPosition(0.0f, -100.0f);
    Drag({ { 300, 100 }, { 300, 120 }, { 300, 140 }, { 300, 160 } }); // +1000 units/s
    EXPECT_EQ(Position().y, -80.0f);
    area->Update(0.05f);
    EXPECT_NEAR(Position().y, -30.0f, 1e-3f);
    Coast(0.05f);
    EXPECT_EQ(Position().y, 0.0f);
}

TEST_F(ScrollAreaTest, PressStopsCoastingAndReleaseWithoutDragKeepsThePlace)
{
    SetContent(3000.0f, 3000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->SetScrollPosition(0.0f, -1300.0f);
    Drag({ { 300, 300 }, { 300, 280 }, { 300, 260 }, { 300, 240 } });
    area->Update(0.1f);
    const float stopped = Position().y;
    area->OnPointerDown(300.0f, 300.0f, 1);
    area->Update(0.1f);
    EXPECT_EQ(Position().y, stopped);
    area->OnPointerUp(300.0f, 300.0f, 1);
    EXPECT_EQ(Coast(0.1f).y, 0.0f) << "the press reset the velocity";
}

TEST_F(ScrollAreaTest, InertiaNeverScrollsWhileTheFingerIsDown)
{
    SetContent(3000.0f, 3000.0f);
    area->SetScrollMode(UIScrollArea::VerticalOrHorizontal);
    area->SetScrollPosition(-1000.0f, -1000.0f);
    Drag({ { 300, 300 }, { 300, 280 } }); // chooses the vertical axis
    auto* controller = static_cast<ScrollAreaControllerVerticalOrHorizontal*>(area->GetGestureController());
    area->OnPointerDown(300.0f, 300.0f, 1);
    // Give the chosen axis a velocity behind the controller's back.
    InertialAxis& axis = controller->GetVerticalAxis();
    axis.BeginDrag();
    axis.Drag(0.0f);
    clock.Advance(10);
    axis.Drag(50.0f);
    axis.EndDrag();
    ASSERT_NE(axis.GetVelocity(), 0.0f);
    const PointF before = Position();
    area->Update(0.1f);
    EXPECT_EQ(Position().y, before.y);
    area->OnPointerUp(300.0f, 300.0f, 1);
}

TEST_F(ScrollAreaTest, VerticalControllerIgnoresHorizontalMovement)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->SetScrollPosition(-300.0f, -300.0f);
    Drag({ { 200, 200 }, { 205, 205 } }, false);
    EXPECT_FALSE(area->GetGestureController()->IsDragging()) << "squared distance exactly 50";
    area->OnPointerMove(290.0f, 205.0f); // a horizontal start is still a drag
    EXPECT_TRUE(area->GetGestureController()->IsDragging());
    area->OnPointerMove(350.0f, 245.0f);
    EXPECT_EQ(Position().x, -300.0f);
    EXPECT_EQ(Position().y, -280.0f);
    area->OnPointerUp(350.0f, 245.0f, 1);
    EXPECT_FALSE(area->GetGestureController()->IsPointerDown());

    area->OnPointerMove(300.0f, 400.0f); // without a press: nothing
    EXPECT_FALSE(area->GetGestureController()->IsDragging());
}

TEST_F(ScrollAreaTest, RoutedDragKeepsCaptureOutsideTheArea)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->SetScrollPosition(0.0f, -500.0f);
    manager.OnMouseMove(300, 300);
    manager.OnMouseDown(300, 300, 1);
    // The manager routes pointer moves once per frame, in its update.
    clock.Advance(10);
    manager.OnMouseMove(300, 320);
    manager.Update(0.0f);
    clock.Advance(10);
    manager.OnMouseMove(300, 600); // below the area: still captured
    manager.Update(0.0f);
    EXPECT_EQ(Position().y, -360.0f);
    manager.OnMouseUp(300, 600, 1);
    EXPECT_EQ(manager.GetCaptured(), nullptr);
}

// ---- Animated scrolling ------------------------------------------------------

TEST_F(ScrollAreaTest, ScrollToEasesAndClampsEveryStep)
{
    SetContent(1000.0f, 1000.0f);
    area->ScrollTo({ 0.0f, -500.0f }, 1.0f, 1.0f);
    EXPECT_TRUE(area->IsScrollAnimating());
    AdvanceFrameMs(500);
    scrolled.clear();
    area->Update(0.5f);
    EXPECT_EQ(Position().y, -250.0f); // the in-out curve's midpoint
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_EQ(scrolled.size(), 1u) << "the x tween stays idle when x is already there";
    AdvanceFrameMs(400);
    area->Update(0.4f);
    EXPECT_EQ(Position().y, std::round(EasingFunctions::FloatInOutQuad(0.0f, -500.0f, 0.9f)));
    AdvanceFrameMs(101);
    area->Update(0.1f);
    EXPECT_EQ(Position().y, -500.0f);
    EXPECT_FALSE(area->IsScrollAnimating());

    // A target out of range ends at the bound; each axis has its own duration.
    area->ScrollTo({ -5000.0f, 200.0f }, 0.2f, 2.0f);
    AdvanceFrameMs(201);
    area->Update(0.2f);
    EXPECT_EQ(Position().x, -600.0f);
    AdvanceFrameMs(1800);
    area->Update(1.8f);
    EXPECT_EQ(Position().y, 0.0f);
}

TEST_F(ScrollAreaTest, PressFreezesAnAnimatedScroll)
{
    SetContent(1000.0f, 1000.0f);
    area->SetScrollMode(UIScrollArea::Vertical);
    area->ScrollTo({ -400.0f, -600.0f }, 1.0f, 1.0f);
    AdvanceFrameMs(250);
    area->Update(0.25f);
    const PointF frozen = Position();
    EXPECT_LT(frozen.y, 0.0f);
    area->OnPointerDown(10.0f, 10.0f, 1);
    EXPECT_FALSE(area->IsScrollAnimating());
    AdvanceFrameMs(1000);
    area->Update(1.0f);
    EXPECT_EQ(Position().x, frozen.x);
    EXPECT_EQ(Position().y, frozen.y);
    area->OnPointerUp(10.0f, 10.0f, 1);
}

TEST_F(ScrollAreaTest, ScrollToWidgetBringsItToTheTop)
{
    SetContent(1000.0f, 1000.0f);
    struct Case { Widget* widget; bool found; PointF end; };
    RecordingWidget stranger(&journal, "S", RectF { 0, 300, 10, 10 });
    const Case cases[] = {
        { itemA.get(), true, { -50, -120 } },
        { itemB.get(), true, { -20, -600 } }, // at 700, clamped to the end
        { &stranger, false, { -20, -600 } },
        { nullptr, false, { -20, -600 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(area->ScrollToWidget(c.widget, 0.3f, 0.3f), c.found);
        AdvanceFrameMs(301);
        area->Update(0.3f);
        EXPECT_EQ(Position().x, c.end.x);
        EXPECT_EQ(Position().y, c.end.y);
    }
}

// ---- Drawing -----------------------------------------------------------------

TEST_F(ScrollAreaTest, DrawsClippedToTheAreaAndNothingOutsideTheClip)
{
    SetContent(1000.0f, 1000.0f);
    area->SetSize(400.5f, 300.9f); // truncated to 400 x 300 for the clip
    Canvas canvas(nullptr, nullptr);
    struct Case { RectF clip; bool drawn; RectF seen; };
    const Case cases[] = {
        { {}, true, { 100, 100, 400, 300 } },                      // no clip yet
        { { 0, 0, 300, 250 }, true, { 100, 100, 200, 150 } },      // overlapping
        { { 600, 0, 100, 100 }, false, {} },                       // wholly outside
        { { 0, 0, 100, 100 }, false, {} },                         // touching only: empty
    };
    for (const Case& c : cases) {
        content->clips.clear();
        canvas.PushState();
        canvas.SetClipRect(c.clip);
        canvas.Translate(area->GetX(), area->GetY());
        area->Draw(canvas);
        ASSERT_EQ(content->clips.empty(), !c.drawn) << c.clip.x;
        if (c.drawn) {
            EXPECT_EQ(content->clips[0].x, c.seen.x);
            EXPECT_EQ(content->clips[0].y, c.seen.y);
            EXPECT_EQ(content->clips[0].width, c.seen.width);
            EXPECT_EQ(content->clips[0].height, c.seen.height);
        }
        EXPECT_EQ(canvas.GetClipRect().x, c.clip.x) << "the previous clip comes back";
        EXPECT_EQ(canvas.GetClipRect().width, c.clip.width);
        canvas.PopState();
    }
}

// ---- Loader ------------------------------------------------------------------

TEST(ScrollAreaLoader, CreatesTheAreaByClassName)
{
    // Registered here until the loader registers the class itself.
    UILayoutLoader::RegisterClass(StringT<char>("UIScrollArea"), [] { return std::make_unique<UIScrollArea>(); });
    UILayoutLoader loader;
    std::unique_ptr<UIWidget> widget = loader.CreateLayoutWidget(StringT<char>("UIScrollArea"));
    ASSERT_NE(widget, nullptr);
    auto* area = static_cast<UIScrollArea*>(widget.get());
    EXPECT_TRUE(Kest::IsKindOf<UIScrollArea>(area));
    EXPECT_EQ(area->GetScrollMode(), 0);
    EXPECT_EQ(area->GetChildCount(), 2); // the holder, then the front widget on top
    widget.reset();
    WidgetDeletionManager::FlushAll();
}

}
}
