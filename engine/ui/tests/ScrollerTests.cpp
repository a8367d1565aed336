#include "engine/text/StringT.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/Timer.h"
#include "engine/ui/DefaultScrollCorrector.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/InstantScroller.h"
#include "engine/ui/MemoryScrollCorrector.h"
#include "engine/ui/PropertyAnimatorScroller.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/ScrollSettings.h"
#include "engine/ui/Widget.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/time/PropertyAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::Join;
using Kest::Testing::Journal;
using Kest::Testing::Pt;

namespace {

// A controller over a content and a viewport the test sizes; timers read
// m_now, which only the test moves.
class ScrollerTest : public testing::Test {
protected:
    void SetUp() override { Timer::SetClockSource(&m_now); }
    void TearDown() override { Timer::SetClockSource(nullptr); }

    void Wire(RectF contentRect, RectF viewportRect, const char* alignment = "Centre")
    {
        content.SetRect(contentRect);
        viewport.SetRect(viewportRect);
        controller.SetContent(&content);
        controller.SetViewport(&viewport);
        controller.SetForcedDirection(0);
        controller.SetAlignment(alignment);
    }
    // A scroller wired like a controller slot, but with recording callbacks
    // that move the content the way the controller would.
    void Record(BaseScroller& scroller)
    {
        scroller.SetController(&controller);
        scroller.SetStepCallback([this](const PointF& point) {
            steps.push_back(point);
            content.SetPosition(point.x, point.y);
        });
        scroller.SetFinishedCallback([this] { ++finished; });
    }

    uint32_t m_now { 20000 };
    Widget content;
    Widget viewport;
    ScrollController controller;
    std::vector<PointF> steps;
    int finished { 0 };
};

}

TEST_F(ScrollerTest, InstantScrollerStepsAndFinishesBeforeReturning)
{
    InstantScroller scroller;
    Journal journal;
    scroller.ScrollTo(1, 2); // no callbacks: nothing to call
    scroller.SetStepCallback([&](const PointF& point) { journal.push_back("step " + Pt(point.x, point.y)); });
    scroller.SetFinishedCallback([&] { journal.push_back("finished"); });
    scroller.ScrollTo(3, -4);
    EXPECT_EQ(Join(journal), "step 3,-4; finished");
    // A target equal to where the content is still steps and finishes: the
    // controller, not the scroller, drops moves that change nothing.
    journal.clear();
    scroller.ScrollTo(3, -4);
    EXPECT_EQ(Join(journal), "step 3,-4; finished");
}

TEST_F(ScrollerTest, DefaultCorrectorClampsLongContentAndAlignsShortContent)
{
    struct Case {
        const char* name;
        RectF content;
        RectF viewport;
        const char* alignment;
        float startMargin;
        float endMargin;
        PointF target;
        PointF expected;
    };
    const Case cases[] = {
        // Horizontal, 500 in 200: the allowed range is [-300, 0].
        { "past the end", { 0, 7, 500, 100 }, { 0, 0, 200, 100 }, "Centre", 0, 0, { -400, 0 }, { -300, 7 } },
        { "past the start", { 0, 7, 500, 100 }, { 0, 0, 200, 100 }, "Centre", 0, 0, { 50, 0 }, { 0, 7 } },
        { "inside", { 0, 7, 500, 100 }, { 0, 0, 200, 100 }, "Centre", 0, 0, { -120, 99 }, { -120, 7 } },
        { "margins widen the range", { 0, 0, 500, 100 }, { 0, 0, 200, 100 }, "Centre", 20, 30, { 50, 0 }, { 20, 0 } },
        { "end margin", { 0, 0, 500, 100 }, { 0, 0, 200, 100 }, "Centre", 20, 30, { -400, 0 }, { -330, 0 } },
        // Horizontal, 100 in 200: rests at the alignment whatever the target.
        { "begin", { 0, 0, 100, 100 }, { 0, 0, 200, 100 }, "Begin", 0, 0, { -70, 0 }, { 0, 0 } },
        { "centre", { 0, 0, 100, 100 }, { 0, 0, 200, 100 }, "Centre", 0, 0, { -70, 0 }, { 50, 0 } },
        { "end", { 0, 0, 100, 100 }, { 0, 0, 200, 100 }, "End", 0, 0, { -70, 0 }, { 100, 0 } },
        { "equal length counts as short", { 0, 0, 200, 100 }, { 0, 0, 200, 100 }, "End", 0, 0, { -70, 0 }, { 0, 0 } },
        // Vertical: the same arithmetic along y, x is the content's.
        { "vertical past the end", { 3, 0, 100, 500 }, { 0, 0, 100, 200 }, "Centre", 0, 0, { 40, -400 }, { 3, -300 } },
        { "vertical short", { 3, 0, 100, 100 }, { 0, 0, 150, 200 }, "End", 0, 0, { 40, -400 }, { 3, 100 } },
    };
    for (const Case& c : cases) {
        Wire(c.content, c.viewport, c.alignment);
        DefaultScrollCorrector corrector(c.startMargin, c.endMargin);
        corrector.SetController(&controller);
        EXPECT_EQ(corrector.Correct(c.target.x, c.target.y), c.expected) << c.name;
    }
}

TEST_F(ScrollerTest, MemoryCorrectorLetsTheFingerPullPastTheEndsButNotFurther)
{
    struct Case {
        const char* name;
        RectF content; // its position is the content's current position
        RectF viewport;
        PointF target;
        PointF expected;
    };
    // Margins 100; horizontal 500 in 200 allows [-400, 100].
    const Case cases[] = {
        { "pulled past the start", { 0, 0, 500, 100 }, { 0, 0, 200, 100 }, { 150, 0 }, { 100, 0 } },
        { "already past the start: stays", { 120, 0, 500, 100 }, { 0, 0, 200, 100 }, { 130, 0 }, { 120, 0 } },
        { "already past the start: pulled back", { 120, 0, 500, 100 }, { 0, 0, 200, 100 }, { 80, 0 }, { 80, 0 } },
        { "pulled past the end", { -350, 0, 500, 100 }, { 0, 0, 200, 100 }, { -450, 0 }, { -400, 0 } },
        { "already past the end: stays", { -450, 0, 500, 100 }, { 0, 0, 200, 100 }, { -460, 0 }, { -450, 0 } },
        { "already past the end: pulled back", { -450, 0, 500, 100 }, { 0, 0, 200, 100 }, { -420, 0 }, { -420, 0 } },
        { "inside", { -100, 5, 500, 100 }, { 0, 0, 200, 100 }, { -200, 60 }, { -200, 5 } },
        // Short content, 100 in 200: half the free space widens both bounds: [-50, 150].
        { "short forward", { 0, 0, 100, 100 }, { 0, 0, 200, 100 }, { 400, 0 }, { 150, 0 } },
        { "short backward", { 0, 0, 100, 100 }, { 0, 0, 200, 100 }, { -400, 0 }, { -50, 0 } },
        { "vertical", { 9, 0, 100, 500 }, { 0, 0, 100, 200 }, { 0, -999 }, { 9, -400 } },
    };
    for (const Case& c : cases) {
        Wire(c.content, c.viewport);
        MemoryScrollCorrector corrector(100, 100);
        corrector.SetController(&controller);
        EXPECT_EQ(corrector.Correct(c.target.x, c.target.y), c.expected) << c.name;
    }
}

TEST_F(ScrollerTest, CorrectorsWithoutControllerAnswerZero)
{
    DefaultScrollCorrector byDefault(0, 0);
    MemoryScrollCorrector memory(100, 100);
    EXPECT_EQ(byDefault.Correct(5, 6), (PointF {}));
    EXPECT_EQ(memory.Correct(5, 6), (PointF {}));
    EXPECT_EQ(memory.GetStartMargin(), 100.0f);
}

TEST_F(ScrollerTest, AnimatorScrollerOvershootsThenLandsExactly)
{
    Wire({ 0, 0, 500, 100 }, { 0, 0, 200, 100 });
    PropertyAnimatorScroller scroller(&EasingFunctions::FloatInOutBack, 0.3f);
    Record(scroller);
    scroller.ScrollTo(100, 0);
    EXPECT_TRUE(steps.empty()); // the first step comes with the first update
    EXPECT_TRUE(scroller.IsRunning());
    bool before = false;
    bool beyond = false;
    for (int ms = 10; ms <= 300; ms += 10) {
        m_now += 10;
        scroller.Update(0.01f);
        ASSERT_FALSE(steps.empty());
        const float x = steps.back().x;
        const float t = static_cast<float>(ms) / 300.0f;
        EXPECT_NEAR(x, 100.0f * EasingFunctions::FloatInOutBack(0, 1, t), 0.01f) << ms;
        before = before || x < 0.0f;
        beyond = beyond || x > 100.0f;
        EXPECT_EQ(finished, 0) << ms;
    }
    EXPECT_TRUE(before);
    EXPECT_TRUE(beyond);
    m_now += 1; // only strictly past the duration
    scroller.Update(0.0f);
    EXPECT_EQ(steps.back(), (PointF { 100, 0 }));
    EXPECT_EQ(scroller.GetProgress(), 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(scroller.IsRunning());
    const size_t count = steps.size();
    m_now += 100;
    scroller.Update(0.1f);
    EXPECT_EQ(steps.size(), count);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScrollerTest, AnimatorScrollerToItsOwnPositionRunsTheWholeDuration)
{
    Wire({ 30, 0, 500, 100 }, { 0, 0, 200, 100 });
    PropertyAnimatorScroller scroller(&EasingFunctions::FloatInOutCubic, 0.3f);
    Record(scroller);
    scroller.ScrollTo(30, 0);
    m_now += 300;
    scroller.Update(0.3f);
    EXPECT_EQ(finished, 0);
    m_now += 1;
    scroller.Update(0.0f);
    EXPECT_EQ(finished, 1);
    for (const PointF& step : steps)
        EXPECT_EQ(step, (PointF { 30, 0 }));
}

TEST_F(ScrollerTest, AnimatorScrollerUsesItsClockNotTheFrameTime)
{
    Wire({ 0, 0, 500, 100 }, { 0, 0, 200, 100 });
    PropertyAnimatorScroller scroller(&EasingFunctions::FloatLinear, 0.2f);
    Record(scroller);
    scroller.ScrollTo(-100, 0);
    scroller.Update(5.0f); // a huge frame time, but no time has passed
    EXPECT_EQ(steps.back(), (PointF { 0, 0 }));
    m_now += 50;
    scroller.Update(0.0f);
    EXPECT_EQ(steps.back(), (PointF { -25, 0 }));
    EXPECT_FLOAT_EQ(scroller.GetProgress(), 0.25f);
}

TEST_F(ScrollerTest, AnimatorScrollerRestartsFromWhereTheContentIs)
{
    Wire({ 0, 0, 500, 100 }, { 0, 0, 200, 100 });
    PropertyAnimatorScroller scroller(&EasingFunctions::FloatLinear, 0.2f);
    Record(scroller);
    scroller.ScrollTo(-100, 0);
    m_now += 100;
    scroller.Update(0.0f);
    EXPECT_EQ(content.GetX(), -50.0f);
    scroller.ScrollTo(-250, 0); // a new target while under way
    EXPECT_EQ(scroller.GetStartPoint(), (PointF { -50, 0 }));
    EXPECT_EQ(scroller.GetProgress(), 0.0f);
    m_now += 100;
    scroller.Update(0.0f);
    EXPECT_EQ(content.GetX(), -150.0f);
    m_now += 101;
    scroller.Update(0.0f);
    EXPECT_EQ(content.GetX(), -250.0f);
    EXPECT_EQ(finished, 1); // the first run never reported an end
}

TEST_F(ScrollerTest, AnimatorScrollerWithoutControllerIgnoresScrollTo)
{
    PropertyAnimatorScroller scroller(&EasingFunctions::FloatLinear, 0.2f);
    scroller.SetStepCallback([this](const PointF& point) { steps.push_back(point); });
    scroller.SetFinishedCallback([this] { ++finished; });
    scroller.ScrollTo(10, 10);
    EXPECT_FALSE(scroller.IsRunning());
    m_now += 500;
    scroller.Update(0.5f);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(finished, 0);
}

TEST_F(ScrollerTest, ARestartFromInsideTheLastStepKeepsItsOwnEnd)
{
    Wire({ 0, 0, 500, 100 }, { 0, 0, 200, 100 });
    PropertyAnimatorScroller scroller(&EasingFunctions::FloatLinear, 0.1f);
    Record(scroller);
    bool restarted = false;
    scroller.SetStepCallback([&](const PointF& point) {
        content.SetPosition(point.x, point.y);
        if (point.x == -100.0f && !restarted) {
            restarted = true;
            scroller.ScrollTo(-200, 0);
        }
    });
    scroller.ScrollTo(-100, 0);
    m_now += 101;
    scroller.Update(0.0f);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(finished, 0); // superseded by the run started from the step
    EXPECT_TRUE(scroller.IsRunning());
    m_now += 101;
    scroller.Update(0.0f);
    EXPECT_EQ(content.GetX(), -200.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScrollerTest, SettingsFactoriesAndStart)
{
    EXPECT_EQ(ScrollSettings::Create(-1), nullptr);
    EXPECT_EQ(ScrollSettings::CreateScroller(4), nullptr);
    EXPECT_EQ(ScrollSettings::CreateScrollCorrector(-2), nullptr);
    EXPECT_TRUE(dynamic_cast<InstantScroller*>(ScrollSettings::CreateScroller(0).get()));
    EXPECT_TRUE(dynamic_cast<PropertyAnimatorScroller*>(ScrollSettings::CreateScroller(1).get()));
    EXPECT_TRUE(dynamic_cast<InstantScroller*>(ScrollSettings::CreateScroller(2).get()));
    EXPECT_TRUE(dynamic_cast<PropertyAnimatorScroller*>(ScrollSettings::CreateScroller(3).get()));
    EXPECT_EQ(dynamic_cast<PropertyAnimatorScroller*>(ScrollSettings::CreateScroller(3).get())->GetDuration(), 0.3f);
    auto drag = ScrollSettings::CreateScrollCorrector(2);
    ASSERT_TRUE(dynamic_cast<MemoryScrollCorrector*>(drag.get()));
    EXPECT_EQ(static_cast<MemoryScrollCorrector*>(drag.get())->GetEndMargin(), 100.0f);
    for (int slot : { 0, 1, 3 }) {
        auto corrector = ScrollSettings::CreateScrollCorrector(slot);
        ASSERT_TRUE(dynamic_cast<DefaultScrollCorrector*>(corrector.get())) << slot;
        EXPECT_EQ(static_cast<DefaultScrollCorrector*>(corrector.get())->GetStartMargin(), 0.0f);
    }

    // A number the tables do not know gives settings without parts, which
    // ignore Start and pass points through Correct unchanged.
    auto empty = ScrollSettings::Create(9);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetScroller(), nullptr);
    EXPECT_EQ(empty->GetCorrector(), nullptr);
    empty->SetController(&controller);
    empty->SetStepCallback([this](const PointF& point) { steps.push_back(point); });
    empty->Start(1, 2, true);
    empty->Update(1.0f);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(empty->Correct(-999, 5), (PointF { -999, 5 }));
}

TEST_F(ScrollerTest, SettingsFinishedCallbackFiresOncePerStartAndMayRebind)
{
    Wire({ 0, 0, 500, 100 }, { 0, 0, 200, 100 });
    auto settings = ScrollSettings::Create(0);
    settings->SetController(&controller);
    settings->SetStepCallback([this](const PointF& point) { steps.push_back(point); });
    Journal journal;
    settings->SetFinishedCallback([&] {
        journal.push_back("first");
        settings->SetFinishedCallback([&] { journal.push_back("second"); });
    });
    settings->Start(-400, 3, true); // corrected: [-300, 0], y is the content's
    settings->Start(-10, 0, false);
    settings->Start(-20, 0, false);
    EXPECT_EQ(Join(journal), "first; second");
    EXPECT_FALSE(settings->HasFinishedCallback());
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], (PointF { -300, 0 }));
    EXPECT_EQ(steps[1], (PointF { -10, 0 }));
}

TEST_F(ScrollerTest, ValueTweenRunsFromTheGetterToTheEnd)
{
    float value = 2.0f;
    Journal journal;
    PropertyAnimator tween;
    EXPECT_FALSE(tween.IsRunning());
    tween.SetAccessors([&] { return value; }, [&](float v) { value = v; });
    tween.SetInterpolator(&EasingFunctions::FloatLinear);
    tween.SetOnFinish([&] { journal.push_back("done " + Kest::Testing::Num(value)); });
    tween.Start(6.0f, TimeSpan::FromMilliseconds(400));
    EXPECT_TRUE(tween.IsRunning());
    m_now += 100;
    tween.Update();
    EXPECT_FLOAT_EQ(value, 3.0f);
    // Assigning a callable stops the tween: nothing happens any more.
    tween.SetInterpolator(&EasingFunctions::FloatInQuad);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_TRUE(tween.GetTimer().IsExpired());
    m_now += 100;
    tween.Update();
    EXPECT_FLOAT_EQ(value, 3.0f);

    // A zero-length tween lands on its end at the first update a millisecond later.
    tween.Start(10.0f, TimeSpan {});
    tween.Update();
    EXPECT_FLOAT_EQ(value, 3.0f); // progress 0 without a duration
    m_now += 1;
    tween.Update();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Join(journal), "done 10");
    EXPECT_TRUE(tween.IsFinished());

    // Without an interpolator nothing is set.
    PropertyAnimator bare;
    bare.SetAccessors([&] { return value; }, [&](float v) { value = v; });
    bare.Start(0.0f, TimeSpan::FromMilliseconds(10));
    m_now += 20;
    bare.Update();
    EXPECT_FLOAT_EQ(value, 10.0f);
}
