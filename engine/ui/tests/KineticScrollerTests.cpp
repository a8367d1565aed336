#include "engine/time/Timer.h"
#include "engine/ui/DefaultKineticScroller.h"
#include "engine/ui/UIScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

using Kest::DefaultKineticScroller;
using Kest::Timer;
using Kest::UIScroll;

namespace {

// Records what the scroller does to its list and which hooks ran.
class RecordingScroller : public DefaultKineticScroller {
public:
    void ScrollBy(float distance) override
    {
        scrolls.push_back(distance);
        DefaultKineticScroller::ScrollBy(distance);
    }
    void Fling(float velocity) override
    {
        flings.push_back(velocity);
        DefaultKineticScroller::Fling(velocity);
    }
    void OnAnimateFinished() override { ++animateFinished; }
    void OnFlingFinished() override { ++flingFinished; }

    float Total() const { return std::accumulate(scrolls.begin(), scrolls.end(), 0.0f); }

    std::vector<float> scrolls;
    std::vector<float> flings;
    int animateFinished { 0 };
    int flingFinished { 0 };
};

// The scroller's clock and tween read the application's millisecond counter.
class KineticScrollerTest : public testing::Test {
protected:
    void SetUp() override { Timer::SetClockSource(&m_now); }
    void TearDown() override { Timer::SetClockSource(nullptr); }

    void AdvanceMs(uint32_t ms) { m_now += ms; }
    // Frames of `stepMs` until the animation stops (or a safety limit).
    int RunAnimation(DefaultKineticScroller& s, uint32_t stepMs)
    {
        int frames = 0;
        s.Update();
        while (s.IsAnimating() && frames < 10000) {
            AdvanceMs(stepMs);
            s.Update();
            ++frames;
        }
        return frames;
    }

    uint32_t m_now { 40000 };
};

}

TEST_F(KineticScrollerTest, ContentFollowsTheFinger)
{
    UIScroll list;
    auto owned = std::make_unique<RecordingScroller>();
    RecordingScroller& s = *owned;
    list.SetScroller(std::move(owned));
    EXPECT_EQ(s.GetTarget(), &list);

    EXPECT_FALSE(s.IsTouching());
    s.OnTouchMove(50); // no finger down: ignored
    EXPECT_TRUE(s.scrolls.empty());

    s.OnTouchBegin(100);
    EXPECT_TRUE(s.IsTouching());
    AdvanceMs(10);
    s.OnTouchMove(110);
    AdvanceMs(10);
    s.OnTouchMove(130);
    AdvanceMs(10);
    s.OnTouchMove(125);
    EXPECT_EQ(s.scrolls, (std::vector<float> { 10, 20, -5 }));
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), 25.0f);
}

TEST_F(KineticScrollerTest, ReleaseFlingsWithTheNewestSampleVelocity)
{
    RecordingScroller s;
    AdvanceMs(5000);
    s.OnTouchBegin(100);
    AdvanceMs(20);
    s.OnTouchMove(120); // 1000 units/s
    AdvanceMs(20);
    s.OnTouchMove(150); // 1500 units/s
    s.OnTouchMove(170); // same clock tick: scrolls, but no velocity from it
    EXPECT_NEAR(s.GetReleaseVelocity(), 1500.0f, 0.5f);
    AdvanceMs(20);
    s.OnTouchMove(190); // measured from 150: the same-tick event did not become the base
    EXPECT_NEAR(s.GetReleaseVelocity(), 2000.0f, 0.5f);
    s.OnTouchEnd(999);
    ASSERT_EQ(s.flings.size(), 1u);
    EXPECT_NEAR(s.flings[0], 2000.0f, 0.5f);
    EXPECT_FLOAT_EQ(s.GetReleaseVelocity(), 0.0f);
    EXPECT_FALSE(s.IsTouching());
    EXPECT_TRUE(s.IsAnimating());
}

TEST_F(KineticScrollerTest, OneMoveGestureMeasuresFromTheTouchDown)
{
    // Two gestures far apart in time and place: the second, of one move only,
    // flings with the speed from its own touch-down point.
    RecordingScroller s;
    s.OnTouchBegin(0);
    AdvanceMs(10);
    s.OnTouchMove(500);
    s.OnTouchEnd(500);
    AdvanceMs(3000);
    s.OnTouchBegin(40);
    AdvanceMs(40);
    s.OnTouchMove(60);
    s.OnTouchEnd(60);
    ASSERT_EQ(s.flings.size(), 2u);
    EXPECT_NEAR(s.flings[0], 50000.0f, 1.0f);
    EXPECT_NEAR(s.flings[1], 500.0f, 0.5f);
}

TEST_F(KineticScrollerTest, FlingDistancesAndDurations)
{
    // Release velocity -> distance (halved, decelerating at 7000/s^2) and frames of 1 ms.
    struct Case { float velocity; float distance; int minMs; int maxMs; };
    const Case cases[] = {
        { 2000.0f, 71.428571f, 71, 73 },
        { -2000.0f, -71.428571f, 71, 73 },
        { 20000.0f, 7142.857f, 714, 716 },
        { 100000.0f, 178571.43f, 1500, 1502 }, // capped at 1.5 s
    };
    for (const auto& c : cases) {
        RecordingScroller s;
        s.Fling(c.velocity);
        const int frames = RunAnimation(s, 1);
        EXPECT_NEAR(s.Total(), c.distance, std::fabs(c.distance) * 1e-4f) << c.velocity;
        EXPECT_GE(frames, c.minMs) << c.velocity;
        EXPECT_LE(frames, c.maxMs) << c.velocity;
        EXPECT_EQ(s.flingFinished, 1) << c.velocity;
        EXPECT_EQ(s.animateFinished, 0);
    }
}

TEST_F(KineticScrollerTest, SlowReleasesDoNotFling)
{
    // Below 0.1 the fling is refused outright; below about 0.75 the distance is
    // too small to move. Neither tells the finish hook.
    for (float velocity : { 0.0f, 0.05f, -0.09f, 0.5f, -0.7f, NAN }) {
        RecordingScroller s;
        s.Fling(velocity);
        EXPECT_FALSE(s.IsAnimating()) << velocity;
        RunAnimation(s, 10);
        EXPECT_TRUE(s.scrolls.empty()) << velocity;
        EXPECT_EQ(s.flingFinished, 0) << velocity;
    }
}

TEST_F(KineticScrollerTest, StepsMoveByWholeStepsInAFifthOfASecond)
{
    RecordingScroller s;
    s.ScrollSteps(2);
    s.Update();
    AdvanceMs(100);
    s.Update();
    EXPECT_NEAR(s.Total(), 300.0f * 0.125f, 1e-3f); // cubic ease-in half-way
    AdvanceMs(100);
    s.Update();
    EXPECT_NEAR(s.Total(), 300.0f, 1e-3f);
    EXPECT_EQ(s.flingFinished, 0); // the end is reached but not yet passed
    AdvanceMs(1);
    s.Update();
    EXPECT_FLOAT_EQ(s.Total(), 300.0f);
    EXPECT_EQ(s.flingFinished, 1);
    EXPECT_FALSE(s.IsAnimating());

    RecordingScroller back;
    back.ScrollSteps(-1);
    RunAnimation(back, 16);
    EXPECT_FLOAT_EQ(back.Total(), -150.0f);

    RecordingScroller none;
    none.ScrollSteps(0);
    EXPECT_FALSE(none.IsAnimating());
    RunAnimation(none, 16);
    EXPECT_TRUE(none.scrolls.empty());
    EXPECT_EQ(none.flingFinished, 0);
}

TEST_F(KineticScrollerTest, AnimateByLastsByDistanceUpToACap)
{
    struct Case { float distance; uint32_t lastsMs; };
    const Case cases[] = {
        { 10.0f, 200 },
        { -10.0f, 200 },
        { 100.0f, 300 }, // 2 s by distance, capped
        { 5.0f, 100 },
    };
    for (const auto& c : cases) {
        RecordingScroller s;
        s.AnimateBy(c.distance);
        s.Update();
        AdvanceMs(c.lastsMs);
        s.Update();
        EXPECT_TRUE(s.IsAnimating()) << c.distance;
        EXPECT_EQ(s.animateFinished, 0);
        AdvanceMs(1);
        s.Update();
        EXPECT_FALSE(s.IsAnimating()) << c.distance;
        EXPECT_EQ(s.animateFinished, 1) << c.distance;
        EXPECT_EQ(s.flingFinished, 0);
        EXPECT_FLOAT_EQ(s.Total(), c.distance);
    }
}

TEST_F(KineticScrollerTest, NewTouchStopsAFlingWhereItIs)
{
    UIScroll list;
    auto owned = std::make_unique<RecordingScroller>();
    RecordingScroller& s = *owned;
    list.SetScroller(std::move(owned));
    s.Fling(20000.0f);
    s.Update();
    AdvanceMs(357); // half the fling's time
    s.Update();
    const float scrolled = list.GetScrollPosition();
    EXPECT_GT(scrolled, 0.0f);
    EXPECT_LT(scrolled, 7142.857f);

    s.OnTouchBegin(10);
    EXPECT_FALSE(s.IsAnimating());
    AdvanceMs(500);
    s.Update();
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), scrolled); // the part scrolled stays
    EXPECT_EQ(s.flingFinished, 0);                       // and the rest is dropped

    // Changing the target stops an animation too.
    s.AnimateBy(50);
    s.Update();
    AdvanceMs(100);
    s.Update();
    s.SetTarget(nullptr);
    EXPECT_FALSE(s.IsAnimating());
    EXPECT_EQ(s.animateFinished, 0);
}

TEST_F(KineticScrollerTest, WithoutATargetNothingBreaks)
{
    DefaultKineticScroller s;
    s.OnTouchBegin(0);
    AdvanceMs(10);
    s.OnTouchMove(30);
    s.OnTouchEnd(30);
    AdvanceMs(1000);
    s.Update();
    AdvanceMs(1000);
    s.Update();
    EXPECT_FALSE(s.IsAnimating());
}

TEST_F(KineticScrollerTest, ListScrollsDirectlyOrThroughItsScroller)
{
    UIScroll list;
    ASSERT_NE(list.GetScroller(), nullptr); // a default kinetic scroller aimed at the list
    list.ScrollBy(40, true);
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), 40.0f);
    list.ScrollBy(0.000001f, true); // too small to see
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), 40.0f);

    list.ScrollBy(-10, false); // animated over 0.2 s
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), 40.0f);
    for (int i = 0; i < 30; ++i) {
        list.GetScroller()->Update();
        AdvanceMs(16);
    }
    EXPECT_NEAR(list.GetScrollPosition(), 30.0f, 1e-4f);
}
