#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonReader.h"
#include "engine/time/Timer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITouchScrollController.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/time/GameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::Journal;
using Kest::Testing::RecordingWidget;

namespace {

std::unique_ptr<JsonObject> ParseJson(const char* text)
{
    return JsonReader::ReadMemory(text, static_cast<int32_t>(std::strlen(text)));
}

// A strip of items attached to a widget manager, with the two clocks it reads
// under the test's control: the game clock (drag velocity samples) and the
// application's millisecond clock (scroll-to animations).
class TouchStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        Timer::SetClockSource(&nowMs);
        GameClock::SetCurrent(&gameClock);
        UITouchScrollController::SetTouchScrollPressed(false);
        manager.OnScreenResized(800, 600);
    }

    void TearDown() override
    {
        strip.reset();
        items.clear();
        WidgetDeletionManager::FlushAll();
        UITouchScrollController::SetTouchScrollPressed(false);
        GameClock::SetCurrent(nullptr);
        Timer::SetClockSource(nullptr);
    }

    // Items of the given extents along the axis (100 across it), in a strip of
    // the given view length and 100 across, attached at (x, y).
    void Build(const std::vector<float>& extents, float view = 300.0f, bool horizontal = true, float x = 0.0f,
               float y = 0.0f)
    {
        strip = std::make_unique<UITouchScrollController>();
        strip->SetHorizontal(horizontal);
        strip->SetPosition(x, y);
        if (horizontal)
            strip->SetSize(view, 100.0f);
        else
            strip->SetSize(100.0f, view);
        manager.AddChild(strip.get());
        for (float extent : extents) {
            const RectF rect = horizontal ? RectF { 0, 0, extent, 100 } : RectF { 0, 0, 100, extent };
            items.push_back(std::make_unique<RecordingWidget>(&journal, "I" + std::to_string(items.size()), rect));
            strip->AddItem(items.back().get());
        }
        journal.clear();
    }

    std::vector<float> Starts() const
    {
        std::vector<float> starts;
        for (int32_t i = 0; i < strip->GetItemCount(); ++i) {
            const Widget* item = strip->GetItem(i);
            starts.push_back(strip->IsHorizontal() ? item->GetX() : item->GetY());
        }
        return starts;
    }

    void Press(float x, float y) { strip->OnPointerDown(x, y, 1); }
    void Move(float x, float y) { strip->OnPointerMove(x, y); }
    void Release(float x, float y) { strip->OnPointerUp(x, y, 1); }
    void Frame(float dt) { strip->OnUpdate(dt); }

    uint32_t nowMs { 0 };
    GameClock gameClock;
    WidgetManager manager { nullptr };
    Journal journal;
    std::vector<std::unique_ptr<RecordingWidget>> items;
    std::unique_ptr<UITouchScrollController> strip;
};

}

TEST_F(TouchStrip, ClassRecordsAndOwnedParts)
{
    Build({ 100, 100 });
    EXPECT_STREQ(strip->GetMetainfo()->name, "UITouchScrollController");
    EXPECT_TRUE(strip->IsKindOf(UIWidget::StaticMetainfo()));
    EXPECT_STREQ(strip->GetFrontWidget()->GetMetainfo()->name, "FrontWidget");
    EXPECT_TRUE(strip->GetFrontWidget()->IsKindOf(Widget::StaticMetainfo()));
    EXPECT_FALSE(strip->ReceivesChildPointerEvents());
    // The content lies below the front widget, which covers the whole strip.
    ASSERT_EQ(strip->GetChildCount(), 2);
    EXPECT_EQ(strip->GetChildren().GetFirst(), strip->GetContent());
    EXPECT_EQ(strip->GetFrontWidget()->GetRect(), (RectF { 0, 0, 300, 100 }));
    EXPECT_EQ(strip->FindWidgetAt(150, 50), strip->GetFrontWidget());
    EXPECT_EQ(strip->FindWidgetAt(300, 50), nullptr);
    EXPECT_EQ(strip->FindWidgetAt(-1, 50), nullptr);
    EXPECT_EQ(strip->GetClipRect(), (RectI { 0, 0, 300, 100 }));
}

TEST_F(TouchStrip, LaysItemsOutAlongTheAxis)
{
    struct Case {
        std::vector<float> extents;
        float spacing;
        bool centered;
        float view;
        std::vector<float> starts;
    };
    const Case cases[] = {
        { { 100, 100, 100 }, 0, false, 400, { 0, 100, 200 } },
        { { 100, 100, 100 }, 10, false, 400, { 0, 110, 220 } },
        { { 100, 100, 100 }, 10, true, 400, { 40, 150, 260 } },
        { { 50, 150, 30 }, 5, false, 100, { 0, 55, 210 } },
        // Longer than the view: a centred row starts before 0.
        { { 300, 300 }, 0, true, 400, { -100, 200 } },
    };
    for (const Case& c : cases) {
        for (bool horizontal : { true, false }) {
            items.clear();
            Build(c.extents, c.view, horizontal);
            strip->SetSpacing(c.spacing);
            strip->SetCentered(c.centered);
            EXPECT_EQ(Starts(), c.starts) << "spacing " << c.spacing << " centered " << c.centered;
            const float last = c.starts.back() + c.extents.back();
            EXPECT_FLOAT_EQ(strip->GetContentLength(), last);
            const UIWidget* content = strip->GetContent();
            EXPECT_FLOAT_EQ(horizontal ? content->GetWidth() : content->GetHeight(), last - c.starts.front());
            EXPECT_FLOAT_EQ(horizontal ? content->GetHeight() : content->GetWidth(), 100.0f);
        }
    }
}

TEST_F(TouchStrip, AlignsItemsAcrossTheAxis)
{
    struct Case {
        int32_t alignment;
        float horizontalY;
        float verticalX;
    };
    const Case cases[] = {
        { UITouchScrollController::AlignLeft, 0, 0 },     { UITouchScrollController::AlignRight, 0, 60 },
        { UITouchScrollController::AlignTop, 0, 0 },      { UITouchScrollController::AlignBottom, 60, 0 },
        { UITouchScrollController::AlignCenter, 30, 30 },
    };
    const char* names[] = { "left", "right", "top", "bottom", "center" };
    for (const Case& c : cases) {
        for (bool horizontal : { true, false }) {
            items.clear();
            Build({}, 300, horizontal);
            const std::string json =
                std::string(R"([{"name":"itemAlignment","value":")") + names[c.alignment] + R"("}])";
            strip->ApplyCustomProperties(*ParseJson(json.c_str())->AsArray());
            items.push_back(std::make_unique<RecordingWidget>(&journal, "small", RectF { 0, 0, 40, 40 }));
            strip->AddItem(items.back().get());
            const float across = horizontal ? items.back()->GetY() : items.back()->GetX();
            EXPECT_FLOAT_EQ(across, horizontal ? c.horizontalY : c.verticalX) << names[c.alignment];
        }
    }
}

TEST_F(TouchStrip, OffsetStaysWithinTheContent)
{
    Build({ 100, 100, 100, 100, 100 });
    struct Case {
        float requested;
        float expected;
    };
    const Case cases[] = { { -50, -50 }, { 20, 0 }, { -200, -200 }, { -1000, -200 } };
    for (const Case& c : cases) {
        strip->SetOffset(c.requested);
        EXPECT_FLOAT_EQ(strip->GetOffset(), c.expected) << c.requested;
        EXPECT_FLOAT_EQ(strip->GetContent()->GetX(), c.expected);
    }
    // Shorter than the view: the only offset is 0.
    items.clear();
    Build({ 100, 100 });
    strip->SetOffset(-50);
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
    EXPECT_FALSE(strip->CanScroll());
}

TEST_F(TouchStrip, ClickThroughTheManagerReachesTheItemInItsOwnCoordinates)
{
    Build({ 100, 100, 100, 100, 100 }, 300, true, 10, 20);
    strip->SetOffset(-30);
    journal.clear();
    // Screen (165, 50) is strip (155, 30): content x 185, inside item 1.
    manager.OnMouseDown(165, 50, 1);
    EXPECT_EQ(manager.GetCaptured(), strip.get());
    manager.OnMouseMove(168, 52);
    manager.Update(0.016f);
    manager.OnMouseUp(168, 52, 1);
    // Taking and releasing the capture moves the hover between the front
    // widget and the strip, so every item also hears leaves; apart from
    // those the pressed item sees exactly its press and its release.
    Journal clicks;
    for (const std::string& line : journal) {
        if (line.find(".leave") == std::string::npos)
            clicks.push_back(line);
    }
    EXPECT_EQ(clicks, (Journal { "I1.down 85,30 b1", "I1.up 88,32 b1" })) << Kest::Testing::Join(journal);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -30.0f);
    EXPECT_FALSE(strip->IsDragging());
    EXPECT_EQ(manager.GetCaptured(), nullptr);
    EXPECT_FALSE(UITouchScrollController::IsTouchScrollPressed());
}

TEST_F(TouchStrip, DragFollowsTheFingerAndTakesThePressFromTheItem)
{
    Build({ 100, 100, 100, 100, 100 });
    int dragStarts = 0;
    strip->onDragStarted = [&] { ++dragStarts; };
    Press(250.9f, 50);
    EXPECT_TRUE(UITouchScrollController::IsTouchScrollPressed());
    EXPECT_EQ(strip->GetPressedItem(), items[2].get());
    Move(245, 50);  // 25 squared pixels: still a press
    EXPECT_FALSE(strip->IsDragging());
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
    Move(243.8f, 50);  // beyond 50 squared pixels
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_EQ(dragStarts, 1);
    EXPECT_FLOAT_EQ(strip->GetOffset(), 243.8f - 250.9f);
    EXPECT_EQ(strip->GetPressedItem(), nullptr);

    struct Step {
        float x;
        float offset;
    };
    // The strip moves by the pointer's change, clamped to [-200, 0].
    const Step steps[] = { { 143.8f, -107.1f }, { -200, -200 }, { -150, -150 }, { 500, 0 }, { 480, -20 } };
    for (const Step& s : steps) {
        Move(s.x, 80);
        EXPECT_NEAR(strip->GetOffset(), s.offset, 0.001f) << s.x;
    }
    Release(480, 80);
    EXPECT_EQ(journal, (Journal { "I2.down 50,50 b1", "I2.leave" }));
    EXPECT_EQ(dragStarts, 1);
    EXPECT_FALSE(strip->IsDragging());
}

TEST_F(TouchStrip, WhenEverythingFitsDraggingMovesNothing)
{
    Build({ 100, 100 });
    ASSERT_FALSE(strip->CanScroll());
    Press(150, 50);
    Move(100, 50);
    gameClock.Advance(1.0f);
    Move(20, 50);
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
    Release(20, 50);
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 0.0f);
    EXPECT_FALSE(strip->IsSettlePending());
    Frame(0.1f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
}

TEST_F(TouchStrip, FlingDeceleratesThenSettlesOnTheNearestItem)
{
    Build({ 100, 100, 100, 100, 100 });
    Press(250, 50);
    Move(240, 50);  // drag starts; first sample at game second 0
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 0.0f);
    gameClock.Advance(1.0f);
    Move(140, 50);  // 100 pixels in 1000 ms: v = -100 / (1000 / 1500)
    EXPECT_FLOAT_EQ(strip->GetSpeed(), -150.0f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -110.0f);
    Release(140, 50);
    EXPECT_FALSE(strip->IsFlingForward());
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 150.0f);
    EXPECT_TRUE(strip->IsSettlePending());

    Frame(0.1f);  // -110 - 150 * 0.1; the speed drops by 700
    EXPECT_FLOAT_EQ(strip->GetOffset(), -125.0f);
    EXPECT_LT(strip->GetSpeed(), 0.0f);
    Frame(0.1f);  // the fling is over: item 1 is nearest to the start
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 0.0f);
    EXPECT_TRUE(strip->IsAnimating());
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -100.0f);
    EXPECT_EQ(strip->GetScrollDurationMs(), 62);  // 25 pixels x 2.5, truncated
    EXPECT_FLOAT_EQ(strip->GetOffset(), -125.0f);
    nowMs += 31;
    Frame(0.016f);
    const float p = 0.031f / 0.062f;
    EXPECT_NEAR(strip->GetOffset(), -125.0f + 25.0f * (1.0f - (p - 1) * (p - 1) * (p - 1) * (p - 1)), 0.01f);
    nowMs += 31;
    Frame(0.016f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -100.0f);
    EXPECT_FALSE(strip->IsAnimating());
    EXPECT_FALSE(strip->IsSettlePending());
}

TEST_F(TouchStrip, ForwardFlingAndItsSpeedCap)
{
    Build({ 100, 100, 100, 100, 100 });
    strip->SetOffset(-200);
    Press(50, 50);
    Move(60, 50);
    gameClock.Advance(1.0f);
    Move(110, 50);
    Release(110, 50);
    EXPECT_TRUE(strip->IsFlingForward());
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 75.0f);
    Frame(0.01f);
    EXPECT_NEAR(strip->GetOffset(), -139.25f, 0.001f);
    EXPECT_NEAR(strip->GetSpeed(), 5.0f, 0.001f);

    // A very fast flick is capped.
    Press(250, 50);
    Move(240, 50);
    gameClock.Advance(1.0f);
    Move(-1760, 50);
    Release(-1760, 50);
    EXPECT_FALSE(strip->IsFlingForward());
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 2800.0f);
}

TEST_F(TouchStrip, SamplesWithinOneGameSecondGiveNoFling)
{
    Build({ 100, 100, 100, 100, 100 });
    gameClock.Advance(0.2f);
    Press(250, 50);
    Move(240, 50);
    gameClock.Advance(0.25f);  // 0.45 still rounds to second 0
    Move(170, 50);
    Release(170, 50);
    EXPECT_FLOAT_EQ(strip->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -80.0f);
    Frame(0.016f);  // settles at once toward item 1
    EXPECT_TRUE(strip->IsAnimating());
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -100.0f);
}

TEST_F(TouchStrip, FlingStopsWhenTheNextStepWouldPassAnEndByMoreThan40)
{
    struct Case {
        float dt;
        bool keepsFlinging;
    };
    // Offset 0, speed 1500 toward the start: 1500 x dt must stay under 40.
    const Case cases[] = { { 0.02f, true }, { 0.0266f, true }, { 0.027f, false }, { 0.1f, false } };
    for (const Case& c : cases) {
        items.clear();
        Build({ 100, 100, 100, 100, 100 });
        Press(100, 50);
        Move(110, 50);
        gameClock.Advance(1.0f);
        Move(1110, 50);
        Release(1110, 50);
        ASSERT_FLOAT_EQ(strip->GetSpeed(), 1500.0f);
        Frame(c.dt);
        EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
        if (c.keepsFlinging)
            EXPECT_FLOAT_EQ(strip->GetSpeed(), 1500.0f - c.dt * 7000.0f) << c.dt;
        else
            EXPECT_FLOAT_EQ(strip->GetSpeed(), 0.0f) << c.dt;
        strip.reset();
    }
}

TEST_F(TouchStrip, APressOnAnyStripSuspendsEveryFling)
{
    Build({ 100, 100, 100, 100, 100 });
    Press(250, 50);
    Move(240, 50);
    gameClock.Advance(1.0f);
    Move(140, 50);
    Release(140, 50);
    ASSERT_FLOAT_EQ(strip->GetSpeed(), 150.0f);

    UITouchScrollController other;
    other.SetSize(100, 100);
    manager.AddChild(&other);
    other.OnPointerDown(10, 10, 1);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -110.0f);
    other.OnPointerUp(10, 10, 1);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -125.0f);
}

TEST_F(TouchStrip, ScrollToItemDurations)
{
    Build(std::vector<float>(20, 100.0f));
    int completions = 0;
    struct Case {
        int32_t index;
        int64_t durationMs;
        bool animating;
    };
    const Case cases[] = { { 10, 1100, true }, { 1, 250, true }, { 0, 0, false } };
    for (const Case& c : cases) {
        strip->SetOffset(0);
        completions = 0;
        strip->onScrollCompleted = [&] { ++completions; };
        strip->ScrollToItem(c.index, false);
        EXPECT_EQ(strip->GetScrollDurationMs(), c.durationMs) << c.index;
        EXPECT_EQ(strip->IsAnimating(), c.animating) << c.index;
        // The aligned item completes at once; the others when they arrive.
        EXPECT_EQ(completions, c.animating ? 0 : 1) << c.index;
        EXPECT_EQ(static_cast<bool>(strip->onScrollCompleted), c.animating);
        // Let any animation finish before the next case.
        strip->onScrollCompleted = nullptr;
        nowMs += 2000;
        Frame(0.016f);
    }
}

TEST_F(TouchStrip, ScrollToItemAnimatesWithAQuarticEaseOut)
{
    Build({ 100, 100, 100, 100, 100 });
    int completions = 0;
    strip->onScrollCompleted = [&] { ++completions; };
    strip->ScrollToItem(items[1].get(), false);
    ASSERT_EQ(strip->GetScrollDurationMs(), 250);
    struct Step {
        uint32_t ms;
        float offset;
    };
    const Step steps[] = { { 0, 0.0f }, { 125, -93.75f }, { 200, -99.84f }, { 250, -100.0f } };
    for (const Step& s : steps) {
        nowMs = s.ms;
        Frame(0.016f);
        EXPECT_NEAR(strip->GetOffset(), s.offset, 0.01f) << s.ms;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(strip->onScrollCompleted);
    Frame(0.016f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TouchStrip, ImmediateScrollsToStartAndEnd)
{
    Build({ 100, 120, 100, 100, 100 });
    int completions = 0;
    strip->onScrollCompleted = [&] { ++completions; };
    strip->ScrollToItem(2, true);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -220.0f);
    strip->ScrollToItemEnd(2, true);  // end 320 at the view's end 300
    EXPECT_FLOAT_EQ(strip->GetOffset(), -20.0f);
    strip->ScrollToItemEnd(items[0].get(), true);  // clamped to 0
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
    strip->ScrollToItem(4, true);  // clamped to the last offset
    EXPECT_FLOAT_EQ(strip->GetOffset(), -220.0f);
    strip->ScrollToItem(9, true);  // ignored
    RecordingWidget stranger(&journal, "stranger", RectF { 0, 0, 10, 10 });
    strip->ScrollToItem(&stranger, true);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -220.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(strip->onScrollCompleted);
}

TEST_F(TouchStrip, AReleaseDropsAPendingCompletionUnlessAnimating)
{
    Build({ 100, 100, 100, 100, 100 });
    bool called = false;
    strip->onScrollCompleted = [&] { called = true; };
    Press(150, 50);
    Release(150, 50);
    EXPECT_FALSE(strip->onScrollCompleted);
    EXPECT_FALSE(called);

    strip->onScrollCompleted = [&] { called = true; };
    strip->ScrollToItem(2, false);
    Press(150, 50);
    Release(150, 50);
    EXPECT_TRUE(strip->IsAnimating());
    nowMs += 1000;
    Frame(0.016f);
    EXPECT_TRUE(called);
}

TEST_F(TouchStrip, HidesItemsFarOutsideTheViewAndReportsFullyShownOnes)
{
    Build({ 100, 100, 100, 100, 100 });
    std::vector<Widget*> shown;
    strip->onItemFullyShown = [&](Widget* item) { shown.push_back(item); };
    auto visibleFlags = [&] {
        std::string flags;
        for (const auto& item : items)
            flags += item->IsVisible() ? 'v' : '-';
        return flags;
    };
    struct Case {
        float threshold;
        float offset;
        const char* visible;
        std::vector<int> fully;
    };
    const Case cases[] = {
        { 0, 0, "vvv--", { 0, 1, 2 } },
        { 0, -50, "vvvv-", { 1, 2 } },
        { 0, -100, "-vvv-", { 1, 2, 3 } },
        { 60, 0, "vvvv-", { 0, 1, 2 } },
        { 60, -200, "-vvvv", { 2, 3, 4 } },
        { 150, -200, "vvvvv", { 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        const std::string json = R"([{"name":"itemHidingThresholdDistance","value":)" + std::to_string(c.threshold) + "}]";
        strip->ApplyCustomProperties(*ParseJson(json.c_str())->AsArray());
        strip->SetOffset(c.offset);
        EXPECT_EQ(visibleFlags(), c.visible) << c.threshold << " " << c.offset;
        for (int i = 0; i < 5; ++i) {
            const bool expected = std::find(c.fully.begin(), c.fully.end(), i) != c.fully.end();
            EXPECT_EQ(strip->IsFullyVisible(items[i].get()), expected) << i;
        }
        EXPECT_EQ(strip->GetFullyVisibleItems().size(), c.fully.size());
    }
    EXPECT_FLOAT_EQ(strip->GetItemHidingThreshold(), 150.0f);
    // Only an item that was not wholly shown before is reported.
    const std::vector<Widget*> expected { items[3].get(), items[0].get(), items[3].get(), items[4].get() };
    EXPECT_EQ(shown, expected);
}

TEST_F(TouchStrip, AttachingReportsTheFullyShownItems)
{
    UITouchScrollController loose;
    loose.SetSize(300, 100);
    RecordingWidget a(&journal, "a", RectF { 0, 0, 100, 100 });
    RecordingWidget b(&journal, "b", RectF { 0, 0, 250, 100 });
    std::vector<Widget*> shown;
    loose.onItemFullyShown = [&](Widget* item) { shown.push_back(item); };
    loose.AddItem(&a);
    loose.AddItem(&b);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(loose.GetChildCount(), 0);
    manager.AddChild(&loose);
    EXPECT_EQ(shown, (std::vector<Widget*> { &a }));
    EXPECT_EQ(loose.GetChildCount(), 2);
    loose.RemoveItem(&a);
    loose.RemoveItem(&b);
    manager.RemoveChild(&loose);
}

TEST_F(TouchStrip, TracksTheItemAtTheCentre)
{
    Build({ 100, 100, 100, 100, 100 });
    std::vector<Widget*> changes;
    strip->SetOnFocusedItemChanged([&](Widget* item) { changes.push_back(item); });
    strip->SetSpacing(20);  // starts 0, 120, 240, 360, 480; centre at 150
    struct Case {
        float offset;
        int focused;
    };
    const Case cases[] = {
        { 0, 1 },      // 120..220 holds the centre
        { -75, 1 },    // 45..145 ends 5 before it, the next starts 15 after
        { -85, 2 },    // 35..135 ends 15 before, 155..255 starts 5 after
        { -240, 3 },   // 120..220
        { -280, 3 },   // the last offset: 80..180 holds it, not the last item
        { 0, 1 },
    };
    for (const Case& c : cases) {
        strip->SetOffset(c.offset);
        EXPECT_EQ(strip->GetFocusedItem(), items[c.focused].get()) << c.offset;
    }
    const std::vector<Widget*> expected { items[2].get(), items[3].get(), items[1].get() };
    EXPECT_EQ(changes, expected);
    strip->Clear();
    EXPECT_EQ(strip->GetFocusedItem(), nullptr);
    EXPECT_EQ(changes.back(), nullptr);
}

TEST_F(TouchStrip, ArrowButtonsFollowTheEnds)
{
    Build({ 100, 100, 100, 100, 100 });
    UIButton previous;
    UIButton next;
    strip->SetArrowButtons(&previous, &next, false);
    struct Case {
        float offset;
        bool previousLocked;
        bool nextLocked;
    };
    // At the start while the first item's centre is shown; at the end likewise.
    const Case cases[] = { { 0, true, false }, { -49, true, false }, { -51, false, false }, { -200, false, true } };
    for (const Case& c : cases) {
        strip->SetOffset(c.offset);
        EXPECT_EQ(previous.IsLocked(), c.previousLocked) << c.offset;
        EXPECT_EQ(next.IsLocked(), c.nextLocked) << c.offset;
    }
    strip->SetVisible(false);
    EXPECT_TRUE(previous.IsLocked());
    EXPECT_TRUE(next.IsLocked());
    strip->SetVisible(true);

    strip->SetOffset(0);
    strip->SetArrowButtons(&previous, &next, true);
    EXPECT_FALSE(previous.IsVisible());
    EXPECT_TRUE(next.IsVisible());

    next.Click();
    EXPECT_TRUE(strip->IsAnimating());
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -100.0f);
    nowMs += 2000;
    Frame(0.016f);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -100.0f);
    EXPECT_TRUE(previous.IsVisible());
    previous.Click();
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), 0.0f);
    strip->SetScrollMode(UITouchScrollController::ScrollDragOnly);
    nowMs += 2000;
    Frame(0.016f);
    next.Click();
    EXPECT_FALSE(strip->IsAnimating());
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
}

TEST_F(TouchStrip, BoundSliderAndStripFollowEachOther)
{
    Build({ 100, 100, 100, 100, 100 });
    // A bare slider stands in for the layout's: a 20-pixel thumb on a
    // 220-pixel track moves over 0..200.
    UISlider slider;
    slider.SetThumbRect(0, 0, 20, 20);
    slider.SetSize(220, 20);
    strip->BindSlider(&slider);
    strip->SetOffset(-100);
    EXPECT_FLOAT_EQ(strip->GetProgress(), 0.5f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 100.0f);
    strip->SetOffset(-200);
    EXPECT_FLOAT_EQ(slider.GetRelativeValue(), 1.0f);
    slider.SetValue(50, true);
    EXPECT_FLOAT_EQ(strip->GetOffset(), -50.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 50.0f);
    strip.reset();  // the slider no longer reaches the strip
    slider.SetValue(10, true);
    EXPECT_FALSE(slider.onValueChanged);
}

TEST_F(TouchStrip, ProgressMapsTheFirstToTheLastItem)
{
    Build({ 100, 100, 100, 100, 100 });
    struct Case {
        float progress;
        float offset;
    };
    const Case cases[] = { { 0, 0 }, { 0.25f, -50 }, { 1, -200 }, { 1.5f, -200 } };
    for (const Case& c : cases) {
        strip->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(strip->GetOffset(), c.offset) << c.progress;
    }
    items.clear();
    Build({ 100 });
    EXPECT_FLOAT_EQ(strip->GetProgress(), 0.0f);  // no range at all
}

TEST_F(TouchStrip, ScrollModesDecideWhatInputDoes)
{
    struct Case {
        int32_t mode;
        bool clicks;
        bool drags;
        bool steps;
    };
    const Case cases[] = {
        { 0, true, false, false }, { 1, true, true, true },     { 2, true, true, false },
        { 3, true, false, true },  { 4, false, false, false },
    };
    for (const Case& c : cases) {
        items.clear();
        Build({ 100, 100, 100, 100, 100 });
        strip->SetScrollMode(c.mode);

        Press(150, 50);
        Release(151, 50);
        const bool clicked = journal.size() >= 2 && journal[0] == "I1.down 50,50 b1" && journal[1] == "I1.up 51,50 b1";
        EXPECT_EQ(clicked, c.clicks) << c.mode;

        journal.clear();
        Press(150, 50);
        Move(50, 50);
        Release(50, 50);
        EXPECT_EQ(strip->GetOffset() != 0.0f, c.drags) << c.mode;
        if (!c.drags && c.clicks) {  // the item keeps its press and sees the move
            EXPECT_EQ(journal, (Journal { "I1.down 50,50 b1", "I0.move 50,50", "I1.up -50,50 b1" })) << c.mode;
        }

        strip->StopScrolling();
        strip->OnWheel(-1);
        EXPECT_EQ(strip->IsAnimating(), c.steps) << c.mode;
        strip.reset();
    }
}

TEST_F(TouchStrip, WheelStepsOneItemWithinTheEnds)
{
    Build({ 100, 100, 100, 100, 100 });
    strip->OnWheel(1);
    EXPECT_FALSE(strip->IsAnimating());  // already at item 0: nothing to animate
    strip->OnWheel(-2);
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -100.0f);
    strip->ScrollToItem(4, true);
    strip->OnWheel(-1);
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -200.0f);  // the last item, clamped
    strip->OnWheel(3);
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -100.0f);  // item 1 before the nearest, item 2
}

TEST_F(TouchStrip, LeavingTheStripTellsTheItems)
{
    Build({ 100, 100 });
    Press(50, 50);
    journal.clear();
    strip->OnPointerLeave();
    EXPECT_EQ(journal, (Journal { "I0.leave", "I0.leave", "I1.leave" }));
    EXPECT_EQ(strip->GetPressedItem(), nullptr);
}

TEST_F(TouchStrip, CustomPropertiesFromTheLayout)
{
    Build({ 100, 60, 100 });
    const char* json = R"([
        { "name": "spacing", "value": 15 },
        7,
        { "name": "unknown", "value": 3 },
        { "name": "itemAlignment", "value": "Center" },
        { "name": "itemHidingThresholdDistance", "value": 25.5 }
    ])";
    strip->ApplyCustomProperties(*ParseJson(json)->AsArray());
    EXPECT_EQ(Starts(), (std::vector<float> { 0, 115, 190 }));
    EXPECT_FLOAT_EQ(strip->GetItemHidingThreshold(), 25.5f);
    EXPECT_EQ(strip->GetItemAlignment(), UITouchScrollController::AlignCenter);
    // The alignment waits for the next layout.
    items[1]->SetSize(60, 40);
    EXPECT_FLOAT_EQ(items[1]->GetY(), 0.0f);
    strip->SetSpacing(15);
    EXPECT_FLOAT_EQ(items[1]->GetY(), 30.0f);

    strip->ApplyCustomProperties(*ParseJson(R"([{"name":"itemAlignment","value":"middle"},{"name":"spacing"}])")->AsArray());
    EXPECT_EQ(strip->GetItemAlignment(), UITouchScrollController::AlignCenter);
    EXPECT_FLOAT_EQ(strip->GetSpacing(), 0.0f);
}

TEST_F(TouchStrip, ItemListOperations)
{
    Build({ 100, 100, 100 });
    RecordingWidget extra(&journal, "extra", RectF { 0, 0, 50, 100 });
    strip->InsertItem(&extra, 1);
    EXPECT_EQ(strip->IndexOf(&extra), 1);
    EXPECT_EQ(Starts(), (std::vector<float> { 0, 100, 150, 250 }));
    EXPECT_EQ(extra.GetParent(), strip->GetContent());
    strip->AddItem(&extra);  // already there
    strip->AddItem(nullptr);
    EXPECT_EQ(strip->GetItemCount(), 4);
    EXPECT_EQ(strip->GetItem(4), nullptr);
    EXPECT_EQ(strip->GetItem(-1), nullptr);
    EXPECT_EQ(strip->RemoveItemAt(7), nullptr);

    strip->SetOffset(-50);
    std::vector<PointF> offsets;
    strip->onOffsetChanged = [&](const PointF& p) { offsets.push_back(p); };
    EXPECT_EQ(strip->RemoveItem(&extra), &extra);
    EXPECT_EQ(extra.GetParent(), nullptr);
    EXPECT_EQ(Starts(), (std::vector<float> { 0, 100, 200 }));
    EXPECT_EQ(offsets.size(), 1u);

    // An item that moves into the strip leaves its old parent.
    UIWidget holder;
    holder.AddChild(&extra);
    strip->AddItem(&extra);
    EXPECT_EQ(holder.GetChildCount(), 0);
    EXPECT_EQ(strip->GetItem(3), &extra);

    strip->Clear();
    EXPECT_EQ(strip->GetItemCount(), 0);
    EXPECT_EQ(extra.GetParent(), nullptr);
    EXPECT_FALSE(strip->CanScroll());
    EXPECT_FLOAT_EQ(strip->GetOffset(), 0.0f);
    EXPECT_TRUE(strip->GetFullyVisibleItems().empty());
    strip->onOffsetChanged = nullptr;
}

TEST_F(TouchStrip, AnItemDestroyedInTheStripLeavesIt)
{
    Build({ 100, 100, 100, 100 });
    Press(150, 50);  // item 1 is pressed
    items[1].reset();
    EXPECT_EQ(strip->GetItemCount(), 3);
    EXPECT_EQ(strip->GetPressedItem(), nullptr);
    EXPECT_EQ(Starts(), (std::vector<float> { 0, 100, 200 }));
    Release(150, 50);
    EXPECT_EQ(strip->GetFocusedItem(), items[2].get());
}

TEST_F(TouchStrip, ItemsDieWithTheContent)
{
    Build({});
    auto* a = new RecordingWidget(nullptr, "a", RectF { 0, 0, 100, 100 });
    strip->AddItem(a);
    // Someone deletes the strip's children: the content goes, and its items
    // follow through deferred deletion.
    strip->RemoveAllChildren(true, false);
    WidgetDeletionManager::FlushAll();
    EXPECT_EQ(strip->GetItemCount(), 0);
    WidgetDeletionManager::FlushAll();
    // The strip goes on with new parts.
    RecordingWidget b(&journal, "b", RectF { 0, 0, 100, 100 });
    strip->AddItem(&b);
    EXPECT_EQ(b.GetParent(), strip->GetContent());
    EXPECT_EQ(strip->FindWidgetAt(50, 50), strip->GetFrontWidget());
    Press(50, 50);
    EXPECT_EQ(strip->GetPressedItem(), &b);
    Release(50, 50);
    strip->RemoveItem(&b);
}

TEST_F(TouchStrip, LoaderBuildsTheStripWithItsProperties)
{
    UILayoutLoader::RegisterClass(StringT<char>("UITouchScrollController"),
                                  [] { return std::make_unique<UITouchScrollController>(); });
    const char* description = R"({ "_name": "L", "Width": 400, "Height": 200, "widgets": [
        { "_class": "UITouchScrollController", "_name": "strip", "Width": 300, "Height": 100,
          "customProperty": [ { "name": "spacing", "value": 12 }, { "name": "itemAlignment", "value": "BOTTOM" } ] } ] })";
    UILayoutLoader loader;
    std::unique_ptr<UILayout> layout = loader.BuildLayout(StringT<char>("L"), *ParseJson(description)->AsObject());
    ASSERT_TRUE(layout);
    auto* built = layout->FindChild<UITouchScrollController>("strip");
    ASSERT_TRUE(built);
    EXPECT_FLOAT_EQ(built->GetSpacing(), 12.0f);
    EXPECT_EQ(built->GetItemAlignment(), UITouchScrollController::AlignBottom);
    EXPECT_EQ(built->GetWidth(), 300.0f);
}
