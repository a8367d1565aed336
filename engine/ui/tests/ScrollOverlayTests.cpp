#include "engine/ui/ScrollController.h"
#include "engine/ui/UIScrollInertialMouse.h"
#include "engine/ui/UITouchScrollWidget.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/ScrollTestLayouts.h"
#include "testsupport/ui/FrameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using namespace Kest;
using namespace Kest::Testing;

namespace {

// The scroll view of ScrollLayoutTest (200x100 at (50, 60) on a 400x300
// screen) run on a FrameRunner: the overlay covers the window, item i sits at
// content y = 40 i, so on the screen at y = 60 + content y + 40 i. Every
// ScrollPointerProbe notes its events in the runner's log.
class ScrollOverlayTest : public ScrollLayoutTest {
protected:
    static constexpr const char* ScrollProperties = R"([ { "name": "ScrollWidgetName", "value": "items" } ])";

    struct Variant {
        std::string cls;
        std::string properties { "[]" };
        int itemCount { 5 };
        int containerHeight { 200 };
        bool touch { false };
    };

    void SetUp() override
    {
        ScrollLayoutTest::SetUp();
        ScrollPointerProbe::Sink() = [this](std::string line) { runner->Note(std::move(line)); };
    }
    void TearDown() override
    {
        ScrollPointerProbe::Sink() = nullptr;
        Release();
        ScrollLayoutTest::TearDown();
    }

    // Loads one scroll view layout and screen ("Screen<i>") per variant, all
    // from one layout file, and shows the first.
    void Load(const std::vector<Variant>& variants)
    {
        std::string extra;
        for (size_t i = 0; i < variants.size(); ++i) {
            const Variant& v = variants[i];
            const std::string list = "OverlayList" + std::to_string(i);
            extra += OverlayListLayout(list, v.cls, v.properties, v.itemCount, v.containerHeight);
            extra += R"(, { "_name": "Screen)" + std::to_string(i) + R"(", "Width": 400, "Height": 300, "widgets": [
                { "_class": "UIScrollWidget", "_name": "scroll", "Layout": ")" + list + R"(",
                  "X": 50, "Y": 60, "Width": 200, "Height": 100, "customProperty": )" + ScrollProperties + " } ] }";
        }
        m_variants = variants;
        Build(ScrollProperties, extra, "OverlayList0");
        manager.RemoveChild(screen.get());
        screen.reset();
        Show(0);
    }
    // Shows the variant's screen on a runner of its own.
    void Show(size_t index)
    {
        Release();
        runner = std::make_unique<FrameRunner>(
            FrameRunner::Options { .width = 400, .height = 300, .touchMode = m_variants[index].touch });
        screen = LoadLayoutWidget(StringT<char>(("Screen" + std::to_string(index)).c_str()));
        ASSERT_NE(screen, nullptr);
        scroll = screen->FindChild<UIScrollWidget>("scroll");
        ASSERT_NE(scroll, nullptr);
        runner->GetManager().AddChild(screen.get());
        Frame();
        runner->TakeEvents();
    }
    void Release()
    {
        if (screen && runner)
            runner->GetManager().RemoveChild(screen.get());
        screen.reset();
        if (behind && runner)
            runner->GetManager().RemoveChild(behind.get());
        behind.reset();
        WidgetDeletionManager::FlushAll();
        runner.reset();
    }
    // A probe behind the scroll view, covering the screen band y 100 .. 180.
    void AddWidgetBehind()
    {
        behind = std::make_unique<ScrollPointerProbe>();
        behind->SetName("behind");
        behind->SetRect(0, 100, 400, 80);
        runner->GetManager().AddChild(behind.get());
        runner->GetManager().SendToBack(behind.get());
    }
    // One frame of the runner, with the tweens' clock moved along.
    void Frame(float dt = 0.02f)
    {
        now += static_cast<uint32_t>(std::lround(dt * 1000.0f));
        runner->RunFrame(dt);
    }
    void Frames(int count, float dt = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    // Frames until nothing scrolls any more (bounded).
    void SettleFrames()
    {
        for (int i = 0; i < 300 && (Controller().IsScrolling() || (Mouse() && Mouse()->GetState() != 0)); ++i)
            Frame();
    }
    UIScrollInertialMouse* Mouse() { return Find<UIScrollInertialMouse>("overlay"); }
    UITouchScrollWidget* Touch() { return Find<UITouchScrollWidget>("overlay"); }
    float ContentY() { return Controller().GetContentPosition(false).y; }

    // The runner's frame as a script step, advancing the tween clock too.
    struct Line {
        ScriptStep step;
        std::vector<std::string> expected;
    };
    ::testing::AssertionResult Play(const std::vector<Line>& script)
    {
        int index = 0;
        for (const Line& line : script) {
            if (line.step.action == ScriptStep::Action::Frame)
                Frame(line.step.value);
            else
                runner->Perform(line.step);
            const std::vector<std::string> events = runner->TakeEvents();
            if (events != line.expected) {
                std::string text;
                for (const auto& e : events)
                    text += "[" + e + "] ";
                return ::testing::AssertionFailure() << "step " << index << " logged " << text;
            }
            ++index;
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<Variant> m_variants;
    std::unique_ptr<FrameRunner> runner;
    std::unique_ptr<ScrollPointerProbe> behind;
};

using S = ScriptStep;

}

TEST_F(ScrollOverlayTest, TheLoaderBuildsBothOverlaysWithTheirKeys)
{
    struct Case {
        const char* cls;
        const char* properties;
        bool alwaysScroll;
        bool cleanPressedMouse;
        bool backgroundClick;
    };
    const Case cases[] = {
        { "UIScrollInertialMouse", "[]", false, true, false },
        { "UIScrollInertialMouse",
          R"([ { "name": "AlwaysScroll", "value": true }, { "name": "CleanPressedMouse", "value": false },
               { "name": "BackgroundClick", "value": true } ])",
          true, false, true },
        // A property without a value reads false.
        { "UIScrollInertialMouse", R"([ { "name": "CleanPressedMouse" } ])", false, false, false },
        { "UITouchScrollWidget", "[]", false, true, false },
        { "UITouchScrollWidget", R"([ { "name": "AlwaysScroll", "value": true }, { "name": "CleanPressedMouse", "value": false } ])",
          true, false, false },
    };
    std::vector<Variant> variants;
    for (const Case& c : cases)
        variants.push_back({ c.cls, c.properties });
    Load(variants);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.cls) + " " + c.properties);
        Show(i);
        Widget* overlay = Find<UIWidget>("overlay");
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->IsHitTestable());
        EXPECT_TRUE(scroll->HasModifier(overlay));
        if (auto* mouse = Mouse()) {
            EXPECT_EQ(mouse->GetScrollController(), &Controller());
            EXPECT_EQ(mouse->GetAlwaysScroll(), c.alwaysScroll);
            EXPECT_EQ(mouse->GetCleanPressedMouse(), c.cleanPressedMouse);
            EXPECT_EQ(mouse->GetBackgroundClick(), c.backgroundClick);
        } else {
            auto* touch = Touch();
            ASSERT_NE(touch, nullptr);
            EXPECT_EQ(touch->GetScrollController(), &Controller());
            EXPECT_EQ(touch->GetAlwaysScroll(), c.alwaysScroll);
            EXPECT_EQ(touch->GetCleanPressedMouse(), c.cleanPressedMouse);
        }
    }
}

TEST_F(ScrollOverlayTest, MouseTapReachesTheItemInItsOwnCoordinates)
{
    Load({ { "UIScrollInertialMouse" } });
    Controller().ScrollTo(0, -30, true);
    // item1 at content y 40: on the screen at 60 - 30 + 40 = 70.
    EXPECT_TRUE(Play({
        { S::Move(150, 75), {} },
        { S::Frame(), { "enter item1" } },
        { S::Down(150, 75), { "enter item1", "down item1 100,5" } },
        { S::Up(150, 75), { "up item1 100,5", "leave item1" } },
        { S::Move(150, 115), {} },
        { S::Frame(), { "leave item1", "enter item2" } },
        { S::Leave(), { "leave item2" } },
        { S::Frame(), {} },
    }));
    EXPECT_EQ(ContentY(), -30.0f);
}

TEST_F(ScrollOverlayTest, MouseDragFromAnItemTakesThePressBack)
{
    struct Case {
        const char* properties;
        int containerHeight;
        std::vector<Line> script;
        bool dragged;
        float contentY;
    };
    const Case cases[] = {
        // 6 and 5 units: squared 61 > 50 starts the drag; the item hears a leave and no up.
        { "[]", 200,
          { { S::Move(150, 75), {} },
            { S::Frame(), { "enter item0" } },
            { S::Down(150, 75), { "enter item0", "down item0 100,15" } },
            { S::Move(156, 80), {} },
            { S::Frame(), { "leave item0" } },
            { S::Move(156, 50), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            { S::Frame(), {} }, // the measured speed has died down: no coast
            // Released above the view: the overlay loses the pointer, and the
            // item it hovered hears a leave.
            { S::Up(156, 50), { "leave item0" } } },
          true, -30 },
        // Without CleanPressedMouse the press stays, and the release reaches the item.
        { R"([ { "name": "CleanPressedMouse", "value": false } ])", 200,
          { { S::Move(150, 75), {} },
            { S::Frame(), { "enter item0" } },
            { S::Down(150, 75), { "enter item0", "down item0 100,15" } },
            { S::Move(156, 80), {} },
            { S::Frame(), {} },
            { S::Move(156, 50), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            { S::Frame(), {} },
            // The pressed item's release, then the hovered one's leave (the same item).
            { S::Up(156, 50), { "up item0 106,20", "leave item0", "leave item0" } } },
          true, -30 },
        // Content that fits does not drag: the move is hover, and the release clicks.
        { "[]", 100,
          { { S::Move(150, 75), {} },
            { S::Frame(), { "enter item0" } },
            { S::Down(150, 75), { "enter item0", "down item0 100,15" } },
            { S::Move(156, 80), {} },
            { S::Frame(), {} },
            { S::Up(156, 80), { "up item0 106,20", "leave item0" } } },
          false, 0 },
        // ... unless AlwaysScroll.
        { R"([ { "name": "AlwaysScroll", "value": true } ])", 100,
          { { S::Move(150, 75), {} },
            { S::Frame(), { "enter item0" } },
            { S::Down(150, 75), { "enter item0", "down item0 100,15" } },
            { S::Move(156, 80), {} },
            { S::Frame(), { "leave item0" } },
            { S::Up(156, 80), {} } },
          true, 0 },
    };
    std::vector<Variant> variants;
    for (const Case& c : cases)
        variants.push_back({ "UIScrollInertialMouse", c.properties, c.containerHeight == 200 ? 5 : 2, c.containerHeight });
    Load(variants);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.properties + std::string(" ") + std::to_string(c.containerHeight));
        Show(i);
        bool dragged = false;
        for (size_t k = 0; k < c.script.size(); ++k) {
            EXPECT_TRUE(Play({ c.script[k] })) << "line " << k;
            dragged = dragged || Mouse()->GetState() == UIScrollInertialMouse::Dragging;
        }
        EXPECT_EQ(dragged, c.dragged);
        SettleFrames();
        EXPECT_EQ(ContentY(), c.contentY);
    }
}

TEST_F(ScrollOverlayTest, MouseFlingCoastsThenSettlesInRange)
{
    Load({ { "UIScrollInertialMouse" } });
    std::vector<std::string> kinds;
    EXPECT_TRUE(Play({ { S::Move(150, 140), {} },
                       { S::Frame(), { "enter item2" } },
                       { S::Down(150, 140), { "enter item2", "down item2 100,0" } },
                       { S::Move(150, 130), {} },
                       { S::Frame(), { "leave item2" } },
                       { S::Move(150, 110), {} },
                       { S::Frame(), {} },
                       { S::Move(150, 90), {} },
                       { S::Frame(), {} },
                       { S::Up(150, 90), {} } }));
    EXPECT_EQ(ContentY(), -40.0f);
    ASSERT_EQ(Mouse()->GetState(), UIScrollInertialMouse::Coasting);
    EXPECT_LT(Mouse()->GetCoastTarget().y, -100.0f); // far past the end
    float lowest = 0.0f;
    bool settled = false;
    for (int i = 0; i < 100 && (Mouse()->GetState() != 0 || Controller().IsScrolling()); ++i) {
        Frame();
        lowest = std::min(lowest, ContentY());
        settled = settled || Controller().GetActiveKind() == ScrollController::KindSettle;
    }
    EXPECT_TRUE(settled);
    EXPECT_LT(lowest, -100.0f); // the coast ran past the end before the settling
    EXPECT_EQ(ContentY(), -100.0f);
    EXPECT_FALSE(Controller().IsDragging());
}

TEST_F(ScrollOverlayTest, APressDuringTheCoastStopsIt)
{
    Load({ { "UIScrollInertialMouse" } });
    EXPECT_TRUE(Play({ { S::Move(150, 140), {} },
                       { S::Frame(), { "enter item2" } },
                       { S::Down(150, 140), { "enter item2", "down item2 100,0" } },
                       { S::Move(150, 130), {} },
                       { S::Frame(), { "leave item2" } },
                       { S::Move(150, 120), {} },
                       { S::Frame(), {} },
                       { S::Up(150, 120), {} },
                       { S::Frame(), {} } }));
    ASSERT_EQ(Mouse()->GetState(), UIScrollInertialMouse::Coasting);
    const float coasting = ContentY();
    runner->PointerDown(150, 120);
    runner->TakeEvents();
    EXPECT_EQ(Mouse()->GetState(), UIScrollInertialMouse::Idle);
    EXPECT_FALSE(Controller().IsDragging());
    EXPECT_TRUE(Mouse()->IsPressed());
    runner->PointerUp(150, 120);
    SettleFrames();
    // Settled where the press caught it, not where the coast was heading.
    EXPECT_EQ(ContentY(), coasting);
    EXPECT_GT(ContentY(), Mouse()->GetCoastTarget().y);
}

TEST_F(ScrollOverlayTest, BackgroundClickReachesTheWidgetBehindUnderThePointer)
{
    struct Case { const char* properties; std::vector<Line> script; };
    const Case cases[] = {
        { R"([ { "name": "BackgroundClick", "value": true } ])",
          { { S::Move(150, 150), {} },
            { S::Frame(), { "enter behind" } },
            { S::Down(150, 150), { "enter behind", "down behind 150,50" } },
            { S::Up(150, 150), { "up behind 150,50", "leave behind" } } } },
        { "[]", { { S::Move(150, 150), {} }, { S::Frame(), {} }, { S::Down(150, 150), {} }, { S::Up(150, 150), {} } } },
    };
    // Two items: the content below content y 80 is empty.
    std::vector<Variant> variants;
    for (const Case& c : cases)
        variants.push_back({ "UIScrollInertialMouse", c.properties, 2 });
    Load(variants);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.properties);
        Show(i);
        AddWidgetBehind();
        Controller().ScrollTo(0, -50, true);
        Frame();
        runner->TakeEvents();
        // Screen y 150 is content y 140: nothing there. Shifted by the scroll
        // (screen y 200) the search would miss the widget behind.
        EXPECT_TRUE(Play(c.script));
        EXPECT_TRUE(Mouse()->IsHitTestable());
    }
}

TEST_F(ScrollOverlayTest, AControllerDestroyedUnderTheMouseOverlayIsForgotten)
{
    Load({ { "UIScrollInertialMouse" } });
    auto controller = std::make_unique<ScrollController>();
    Mouse()->SetScrollController(controller.get());
    EXPECT_EQ(Mouse()->GetScrollController(), controller.get());
    controller.reset();
    EXPECT_EQ(Mouse()->GetScrollController(), nullptr);
    // Without a controller presses, moves and releases are ignored.
    EXPECT_TRUE(Play({ { S::Down(150, 75), {} }, { S::Move(150, 120), {} }, { S::Frame(), {} }, { S::Up(150, 120), {} } }));
    EXPECT_FALSE(Mouse()->IsPressed());
}

TEST_F(ScrollOverlayTest, TouchOverlayTapsDragsAndSettles)
{
    struct Case {
        const char* what;
        std::vector<Line> script;
        float contentY;
    };
    const Case cases[] = {
        { "tap", { { S::Down(150, 75), { "down item0 100,15" } }, { S::Up(150, 75), { "up item0 100,15" } } }, 0 },
        { "drag from an item",
          { { S::Down(150, 75), { "down item0 100,15" } },
            { S::Move(150, 85), {} }, // squared 100: the drag begins, nothing moves yet
            { S::Frame(), {} },
            // Measured from the press point: 55 - 75.
            { S::Move(150, 55), {} },
            { S::Frame(), { "leave item0" } },
            { S::Up(150, 55), {} } },
          -20 },
        { "released over another item",
          { { S::Down(150, 75), { "down item0 100,15" } }, { S::Up(150, 115), { "leave item0" } } }, 0 },
        { "dragged past the end",
          { { S::Down(150, 75), { "down item0 100,15" } },
            { S::Move(150, 65), {} },
            { S::Frame(), {} },
            { S::Move(150, 95), {} },
            { S::Frame(), { "leave item0" } },
            { S::Up(150, 95), {} } },
          0 },
    };
    Load({ { "UITouchScrollWidget", "[]", 5, 200, true } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(0);
        EXPECT_TRUE(Play(c.script));
        EXPECT_FALSE(Touch()->IsDragging());
        EXPECT_FALSE(Controller().IsDragging());
        SettleFrames();
        EXPECT_EQ(ContentY(), c.contentY);
    }
}

TEST_F(ScrollOverlayTest, OnlyAReleaseFasterThanTenUnitsASecondCoasts)
{
    Load({ { "UIScrollInertialMouse" } });
    // One 0.1 s frame measures 0.8 of the content's speed: a pull of d units
    // gives 8 d units per second.
    struct Case { float pull; int32_t state; };
    const Case cases[] = {
        { 1.2f, UIScrollInertialMouse::Idle },     // 9.6 per second: settles at once
        { 1.3f, UIScrollInertialMouse::Coasting }, // 10.4 per second: coasts
        { 0.0f, UIScrollInertialMouse::Idle },
        { 20.0f, UIScrollInertialMouse::Coasting },
    };
    UIScrollInertialMouse* mouse = Mouse();
    for (const Case& c : cases) {
        Controller().ScrollTo(0, -50, true);
        mouse->OnPointerDown(100, 50, 1);
        mouse->OnPointerMove(100, 40); // past the threshold: the drag begins here
        ASSERT_EQ(mouse->GetState(), UIScrollInertialMouse::Dragging);
        mouse->OnPointerMove(100, 40 - c.pull);
        mouse->OnUpdate(0.1f);
        EXPECT_NEAR(mouse->GetVelocity().y, -8.0f * c.pull, 1e-3f);
        mouse->OnPointerUp(100, 40 - c.pull, 1);
        EXPECT_EQ(mouse->GetState(), c.state) << c.pull;
        SettleFrames();
        EXPECT_EQ(mouse->GetState(), UIScrollInertialMouse::Idle);
    }
}
