#include "engine/time/Timer.h"
#include "engine/ui/BaseScrollCorrector.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/ScrollSettings.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutBasedWidget.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/tests/RecordingWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::Join;
using Kest::Testing::Journal;
using Kest::Testing::Pt;

namespace {

// Writes every controller event into a journal: "move k3 0,-50" is a move to
// (0, -50) announced with scroll kind 3 (the old position is checked where it
// matters).
class ListenerLog : public ScrollControllerListener {
public:
    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override
    {
        journal.push_back("move k" + std::to_string(kind) + " " + Pt(newX, newY));
        lastOld = PointF { oldX, oldY };
        if (onMove)
            onMove();
    }
    void OnViewportChanged(Widget* viewport) override { journal.push_back(viewport ? "viewport" : "viewport null"); }
    void OnContentChanged(Widget* content) override { journal.push_back(content ? "content" : "content null"); }
    void OnLayoutChanged() override { journal.push_back("layout"); }
    void OnScrollReset() override { journal.push_back("reset"); }
    void OnControllerDestroyed() override { journal.push_back("destroyed"); }

    std::string Take()
    {
        std::string text = Join(journal);
        journal.clear();
        return text;
    }

    Journal journal;
    PointF lastOld;
    std::function<void()> onMove;
};

Widget* MakeWidget(std::vector<std::unique_ptr<Widget>>& owner, RectF rect)
{
    owner.push_back(std::make_unique<Widget>());
    owner.back()->SetRect(rect);
    return owner.back().get();
}

// A vertical list by default: content 100 x 500 seen through a 100 x 200
// viewport. Timers read m_now, which only the test moves.
class ScrollControllerTest : public testing::Test {
protected:
    void SetUp() override { Timer::SetClockSource(&m_now); }
    void TearDown() override { Timer::SetClockSource(nullptr); }

    void Wire(RectF contentRect, RectF viewportRect)
    {
        content.SetRect(contentRect);
        viewport.SetRect(viewportRect);
        controller = std::make_unique<ScrollController>();
        token = controller->AddListener(&log);
        controller->SetContent(&content);
        controller->SetViewport(&viewport);
        log.Take();
    }
    void Tick(uint32_t milliseconds)
    {
        m_now += milliseconds;
        controller->Update(0.016f);
    }
    PointF Position() const { return PointF { content.GetX(), content.GetY() }; }

    uint32_t m_now { 10000 };
    Widget content;
    Widget viewport;
    ListenerLog log;
    std::unique_ptr<ScrollController> controller;
    TokenPtr<ScrollControllerListener> token;
};

}

TEST(ScrollControllerBasics, InitialStateAndSlotTable)
{
    ScrollController controller;
    EXPECT_EQ(controller.GetDirection(), -1);
    EXPECT_EQ(controller.GetForcedDirection(), 0);
    EXPECT_EQ(controller.GetAlignment(), ScrollController::AlignCentre);
    EXPECT_FALSE(controller.IsScrolling());
    EXPECT_FALSE(controller.CanScroll());
    EXPECT_EQ(controller.GetActiveKind(), 0);
    EXPECT_EQ(controller.GetContentPosition(true), (PointF {}));
    EXPECT_EQ(controller.GetViewportSize(false), (PointF {}));
    EXPECT_EQ(controller.GetItemsContainerChildren().GetCount(), 0);
    EXPECT_EQ(controller.FindContentWidgetAt(1, 1), nullptr);
    EXPECT_EQ(controller.GetSettings(-1), nullptr);
    EXPECT_EQ(controller.GetSettings(4), nullptr);
    for (int slot = 0; slot < 4; ++slot) {
        ScrollSettings* settings = controller.GetSettings(slot);
        ASSERT_TRUE(settings) << slot;
        ASSERT_TRUE(settings->GetScroller()) << slot;
        ASSERT_TRUE(settings->GetCorrector()) << slot;
        EXPECT_EQ(settings->GetScroller()->GetController(), &controller) << slot;
        EXPECT_EQ(settings->GetCorrector()->GetController(), &controller) << slot;
    }
    // Without content, moves change and announce nothing, and leave no slot running.
    ListenerLog log;
    auto token = controller.AddListener(&log);
    controller.ScrollTo(10, 10, true);
    controller.BeginDrag();
    controller.DragTo(5, 5, true);
    EXPECT_TRUE(controller.IsScrolling());
    controller.EndDrag();
    controller.Revalidate();
    EXPECT_FALSE(controller.IsScrolling());
    EXPECT_EQ(Join(log.journal), "");
}

TEST(ScrollControllerBasics, DirectionIsDecidedOnceBothWidgetsExist)
{
    struct Case {
        RectF content;
        RectF viewport;
        int forced;
        int expected;
    };
    const Case cases[] = {
        { { 0, 0, 500, 100 }, { 0, 0, 200, 100 }, 0, 1 },  // equal heights: horizontal
        { { 0, 0, 100, 500 }, { 0, 0, 100, 200 }, 0, 2 },
        { { 0, 0, 900, 500 }, { 0, 0, 100, 200 }, 0, 2 },  // taller and wider: still vertical
        { { 0, 0, 50, 50 }, { 0, 0, 100, 200 }, 0, 2 },    // shorter counts as "not equal"
        { { 0, 0, 100, 100.00001f }, { 0, 0, 100, 100 }, 0, 1 }, // nearly equal
        { { 0, 0, 100, 500 }, { 0, 0, 100, 200 }, 1, 1 },  // forced wins
        { { 0, 0, 500, 100 }, { 0, 0, 200, 100 }, 2, 2 },
    };
    for (const Case& c : cases) {
        Widget content;
        Widget viewport;
        content.SetRect(c.content);
        viewport.SetRect(c.viewport);
        ScrollController controller;
        controller.SetForcedDirection(c.forced);
        EXPECT_EQ(controller.GetDirection(), -1);
        controller.SetContent(&content);
        EXPECT_EQ(controller.GetDirection(), -1); // the viewport is still missing
        controller.SetViewport(&viewport);
        EXPECT_EQ(controller.GetDirection(), c.expected) << c.content.height << " forced " << c.forced;
    }
}

TEST_F(ScrollControllerTest, DirectionStaysWhenSizesChangeUntilForcedAgain)
{
    Wire({ 0, 0, 500, 100 }, { 0, 0, 200, 100 });
    EXPECT_EQ(controller->GetDirection(), 1);
    content.SetSize(100, 900);
    EXPECT_EQ(controller->GetDirection(), 1);
    controller->SetForcedDirection(0); // re-decides
    EXPECT_EQ(controller->GetDirection(), 2);
    controller->SetForcedDirection(1);
    EXPECT_EQ(controller->GetDirection(), 1);
    EXPECT_EQ(controller->GetForcedDirection(), 1);
}

TEST_F(ScrollControllerTest, CanScrollFollowsTheAxis)
{
    struct Case {
        RectF content;
        int forced;
        bool expected;
    };
    // The viewport is 200 x 200.
    const Case cases[] = {
        { { 0, 0, 300, 200 }, 0, true },   // horizontal, wider
        { { 0, 0, 200, 200 }, 0, false },  // horizontal, same width
        { { 0, 0, 100, 300 }, 0, true },   // vertical, taller
        { { 0, 0, 900, 150 }, 0, false },  // vertical (heights differ) but shorter
        { { 0, 0, 900, 150 }, 1, true },
    };
    for (const Case& c : cases) {
        Wire(c.content, { 0, 0, 200, 200 });
        controller->SetForcedDirection(c.forced);
        EXPECT_EQ(controller->CanScroll(), c.expected) << c.content.width << "x" << c.content.height;
    }
    controller->SetViewport(nullptr);
    EXPECT_FALSE(controller->CanScroll());
}

TEST(ScrollControllerBasics, AlignmentTextsAreExact)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        { "Begin", 0 }, { "End", 2 }, { "Center", 1 }, { "begin", 1 }, { "END", 1 }, { "", 1 }, { "Begin ", 1 },
    };
    for (const Case& c : cases) {
        ScrollController controller;
        controller.SetAlignment("End");
        controller.SetAlignment(c.text);
        EXPECT_EQ(controller.GetAlignment(), c.expected) << '"' << c.text << '"';
    }
}

TEST(ScrollControllerBasics, OrderByDirectionAndNearlyEqual)
{
    EXPECT_EQ(ScrollController::OrderByDirection(1, 2, 2), (PointF { 2, 1 }));
    EXPECT_EQ(ScrollController::OrderByDirection(1, 2, 1), (PointF { 1, 2 }));
    EXPECT_EQ(ScrollController::OrderByDirection(1, 2, -1), (PointF { 1, 2 }));
    EXPECT_EQ(ScrollController::OrderByDirection(1, 2, 0), (PointF { 1, 2 }));

    struct Case {
        float a;
        float b;
        bool equal;
    };
    const Case cases[] = {
        { 100.0f, 100.00001f, true },
        { 100.0f, 100.001f, false },
        { 0.0f, 0.0f, true },
        { 0.0f, 1e-39f, true },    // both below the smallest normal value
        { 0.0f, 1e-30f, false },
        { -5.0f, 5.0f, false },
        { -300.0f, -300.0f, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollController::NearlyEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST_F(ScrollControllerTest, PairsComeMainAxisFirstWhenAsked)
{
    Wire({ 5, 7, 100, 500 }, { 1, 2, 100, 200 });
    EXPECT_EQ(controller->GetContentPosition(false), (PointF { 5, 7 }));
    EXPECT_EQ(controller->GetContentPosition(true), (PointF { 7, 5 }));
    EXPECT_EQ(controller->GetContentSize(true), (PointF { 500, 100 }));
    EXPECT_EQ(controller->GetViewportSize(true), (PointF { 200, 100 }));
    EXPECT_EQ(controller->GetViewportSize(false), (PointF { 100, 200 }));

    // The items container's own position counts only when it is not the content.
    controller->SetItemsContainer(&content);
    EXPECT_EQ(controller->GetItemsContainerPosition(true), (PointF {}));
    Widget items;
    items.SetRect(3, 4, 10, 10);
    controller->SetItemsContainer(&items);
    EXPECT_EQ(controller->GetItemsContainerPosition(false), (PointF { 3, 4 }));
    EXPECT_EQ(controller->GetItemsContainerPosition(true), (PointF { 4, 3 }));
}

TEST_F(ScrollControllerTest, WiringIsAnnouncedAndLayoutChangesAreForwarded)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->SetContent(nullptr);
    controller->SetViewport(&viewport);
    controller->NotifyLayoutChanged();
    controller->SetContent(&content);
    EXPECT_EQ(log.Take(), "content null; viewport; layout; content");
}

TEST_F(ScrollControllerTest, InstantScrollAnnouncesOneMoveAndEndsIdle)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->ScrollTo(0, 0, false); // where it already is
    EXPECT_EQ(log.Take(), "");
    controller->ScrollTo(0, -120, false);
    EXPECT_EQ(log.Take(), "move k1 0,-120");
    EXPECT_EQ(log.lastOld, (PointF { 0, 0 }));
    EXPECT_FALSE(controller->IsScrolling());
    EXPECT_EQ(controller->GetActiveKind(), 0);

    struct Case {
        PointF target;
        bool correct;
        PointF expected;
    };
    // Long content is kept within [-300, 0]; the cross axis keeps its place.
    const Case cases[] = {
        { { 0, -400 }, true, { 0, -300 } },
        { { 0, 50 }, true, { 0, 0 } },
        { { 40, -120 }, true, { 0, -120 } },
        { { 0, -999 }, false, { 0, -999 } },
        { { 30, 70 }, false, { 30, 70 } },
    };
    for (const Case& c : cases) {
        content.SetPosition(0, -10);
        controller->ScrollTo(c.target.x, c.target.y, c.correct);
        EXPECT_EQ(Position(), c.expected) << Pt(c.target.x, c.target.y);
    }
}

TEST_F(ScrollControllerTest, RevalidateAndResetSnapIntoRangeAtOnce)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    content.SetPosition(0, 80);
    controller->Revalidate();
    EXPECT_EQ(log.Take(), "move k1 0,0");

    content.SetPosition(0, -450);
    controller->ResetScroll();
    EXPECT_EQ(log.Take(), "move k1 0,-300; reset");
    EXPECT_FALSE(controller->IsScrolling());

    // Content shorter than the viewport rests at its alignment.
    struct Case {
        const char* alignment;
        float expected;
    };
    const Case cases[] = { { "Begin", 0 }, { "Centre", 50 }, { "End", 100 } };
    for (const Case& c : cases) {
        Wire({ 0, 0, 100, 100 }, { 0, 0, 200, 100 }); // horizontal, 100 in 200
        controller->SetAlignment(c.alignment);
        controller->Revalidate();
        EXPECT_EQ(Position(), (PointF { c.expected, 0 })) << c.alignment;
    }
}

TEST_F(ScrollControllerTest, ScriptedDrags)
{
    enum Op { Begin, Drag, End, Wait };
    struct Step {
        Op op;
        float x;
        float y;
        bool correct;
        PointF expected;
        const char* events;
    };
    struct Scenario {
        const char* name;
        RectF content;
        RectF viewport;
        std::vector<Step> steps;
    };
    const Scenario scenarios[] = {
        { "vertical list pulled past its end and released",
          { 0, 0, 100, 500 },
          { 0, 0, 100, 200 },
          {
              { Begin, 0, 0, false, { 0, 0 }, "" },
              { Drag, 0, -50, true, { 0, -50 }, "move k3 0,-50" },
              { Drag, 0, -150, true, { 0, -150 }, "move k3 0,-150" },
              // The drag corrector lets the content go 100 past the end (-300), no further.
              { Drag, 0, -450, true, { 0, -400 }, "move k3 0,-400" },
              { Drag, 0, -480, true, { 0, -400 }, "" },
              // The cross axis stays put.
              { Drag, 30, -350, true, { 0, -350 }, "move k3 0,-350" },
              { End, 0, 0, false, { 0, -350 }, "" },
              // The settling glides back to the end within 0.3 s.
              { Wait, 350, 0, false, { 0, -300 }, "move k4 0,-300" },
              { Wait, 100, 0, false, { 0, -300 }, "" },
          } },
        { "horizontal list dragged without correction",
          { 0, 0, 500, 100 },
          { 0, 0, 200, 100 },
          {
              { Begin, 0, 0, false, { 0, 0 }, "" },
              { Drag, 300, 20, false, { 300, 20 }, "move k3 300,20" },
              { Drag, 250, 20, false, { 250, 20 }, "move k3 250,20" },
              { End, 0, 0, false, { 250, 20 }, "" },
              // Settles at the start; the settling corrector keeps the y the content has.
              { Wait, 301, 0, false, { 0, 20 }, "move k4 0,20" },
          } },
        { "past the start, a forward pull stays where it is",
          { 0, 0, 500, 100 },
          { 0, 0, 200, 100 },
          {
              { Begin, 0, 0, false, { 0, 0 }, "" },
              { Drag, 120, 0, false, { 120, 0 }, "move k3 120,0" },
              { Drag, 130, 0, true, { 120, 0 }, "" },
              { Drag, 80, 0, true, { 80, 0 }, "move k3 80,0" },
              { Drag, 150, 0, true, { 100, 0 }, "move k3 100,0" },
              { End, 0, 0, false, { 100, 0 }, "" },
              { Wait, 400, 0, false, { 0, 0 }, "move k4 0,0" },
          } },
        { "short content may be dragged half its free space beyond each bound",
          { 0, 0, 100, 100 },
          { 0, 0, 200, 100 },
          {
              { Begin, 0, 0, false, { 0, 0 }, "" },
              { Drag, 400, 0, true, { 150, 0 }, "move k3 150,0" },
              { Drag, -400, 0, true, { -50, 0 }, "move k3 -50,0" },
              { End, 0, 0, false, { -50, 0 }, "" },
              { Wait, 400, 0, false, { 50, 0 }, "move k4 50,0" }, // centred
          } },
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Wire(scenario.content, scenario.viewport);
        int index = 0;
        for (const Step& step : scenario.steps) {
            switch (step.op) {
            case Begin:
                controller->BeginDrag();
                break;
            case Drag:
                controller->DragTo(step.x, step.y, step.correct);
                break;
            case End:
                controller->EndDrag();
                break;
            case Wait:
                m_now += static_cast<uint32_t>(step.x);
                controller->Update(0.016f);
                // Only the last, exact step is journalled here; the glide's
                // intermediate points are checked elsewhere.
                if (!log.journal.empty())
                    log.journal.erase(log.journal.begin(), log.journal.end() - 1);
                break;
            }
            EXPECT_EQ(Position(), step.expected) << "step " << index;
            EXPECT_EQ(log.Take(), step.events) << "step " << index;
            ++index;
        }
        EXPECT_FALSE(controller->IsScrolling());
    }
}

TEST_F(ScrollControllerTest, DragSlotStaysActiveForTheWholeDrag)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->DragTo(0, -50, true); // no BeginDrag: nothing
    EXPECT_EQ(Position(), (PointF { 0, 0 }));
    EXPECT_FALSE(controller->IsScrolling());

    controller->BeginDrag();
    EXPECT_TRUE(controller->IsScrolling());
    EXPECT_EQ(controller->GetActiveKind(), 0);
    controller->DragTo(0, -50, true);
    EXPECT_EQ(controller->GetActiveKind(), 3);
    controller->DragTo(0, -60, true);
    EXPECT_EQ(controller->GetActiveKind(), 3);
    controller->EndDrag();
    EXPECT_EQ(controller->GetActiveKind(), 4);
    controller->EndDrag(); // a second end changes nothing
    EXPECT_EQ(controller->GetActiveKind(), 4);
    EXPECT_FALSE(controller->IsDragging());
}

TEST_F(ScrollControllerTest, DragEndingWhereItBeganStartsNoSettling)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->BeginDrag();
    controller->DragTo(0, -40, false);
    controller->DragTo(0, 0, false);
    log.Take();
    controller->EndDrag();
    Tick(500);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(Position(), (PointF { 0, 0 }));
    // The finger is gone, so no scroll is under way any more.
    EXPECT_FALSE(controller->IsScrolling());
    EXPECT_EQ(controller->GetActiveKind(), 0);

    // A swipe across the axis of a vertical list moves nothing and ends idle too.
    controller->BeginDrag();
    controller->DragTo(60, 0, true);
    controller->EndDrag();
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(controller->IsScrolling());
}

TEST_F(ScrollControllerTest, AGrabDuringTheSettlingLetsItContinueWhenNothingMoved)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->BeginDrag();
    controller->DragTo(0, 60, true);
    controller->EndDrag();
    Tick(100);
    EXPECT_EQ(controller->GetActiveKind(), 4);
    // A tap while settling: the settling slot keeps running afterwards.
    controller->BeginDrag();
    controller->EndDrag();
    EXPECT_EQ(controller->GetActiveKind(), 4);
    Tick(300);
    EXPECT_EQ(Position(), (PointF { 0, 0 }));
    EXPECT_FALSE(controller->IsScrolling());
}

TEST_F(ScrollControllerTest, AnimatedScrollEasesInAndOut)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->ScrollToAnimated(0, -500, true); // corrected to -300
    EXPECT_EQ(controller->GetActiveKind(), 2);
    EXPECT_EQ(log.Take(), "");
    Tick(150); // half way: in-out cubic is at one half
    EXPECT_NEAR(content.GetY(), -150.0f, 0.01f);
    Tick(60); // t = 0.7
    EXPECT_NEAR(content.GetY(), -300.0f * EasingFunctions::FloatInOutCubic(0, 1, 0.7f), 0.01f);
    EXPECT_EQ(log.Take(), "move k2 0,-150; move k2 " + Pt(0, content.GetY()));
    Tick(100);
    EXPECT_EQ(Position(), (PointF { 0, -300 }));
    EXPECT_FALSE(controller->IsScrolling());

    // Another slot taking over freezes the animation where it is.
    controller->ScrollToAnimated(0, 0, true);
    Tick(150);
    const float frozen = content.GetY();
    controller->BeginDrag();
    controller->DragTo(0, frozen - 10, false);
    Tick(400);
    EXPECT_EQ(content.GetY(), frozen - 10);
}

TEST_F(ScrollControllerTest, ScrollToItemCentresItInTheViewport)
{
    Wire({ 0, 0, 100, 500 }, { 0, 20, 100, 200 });
    std::vector<std::unique_ptr<Widget>> owner;
    std::vector<Widget*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(MakeWidget(owner, { 0, 100.0f * static_cast<float>(i), 100, 100 }));
        content.AddChild(rows.back());
    }
    controller->SetItemsContainer(&content);
    EXPECT_EQ(controller->GetItemsContainerChildren().GetCount(), 5);

    PointF offset;
    ASSERT_TRUE(controller->ComputeItemOffset(rows[3], offset, false));
    EXPECT_EQ(offset, (PointF { -50, -350 }));
    ASSERT_TRUE(controller->ComputeItemOffset(rows[3], offset, true));
    EXPECT_EQ(offset, (PointF { 0, -230 })); // viewport centre (50, 120)

    controller->ScrollToItem(rows[3], true);
    EXPECT_EQ(Position(), (PointF { 0, -230 }));
    controller->ScrollToItem(rows[4], false);
    EXPECT_EQ(Position(), (PointF { 0, -330 }));
    controller->ScrollToItem(rows[4], true);
    EXPECT_EQ(Position(), (PointF { 0, -300 }));
    EXPECT_EQ(log.Take(), "move k1 0,-230; move k1 0,-330; move k1 0,-300");

    // Something that is not an item, or no item at all, does nothing.
    Widget stranger;
    EXPECT_FALSE(controller->ComputeItemOffset(&stranger, offset, true));
    EXPECT_FALSE(controller->ComputeItemOffset(nullptr, offset, true));
    controller->ScrollToItem(&stranger, true);
    EXPECT_EQ(log.Take(), "");
    controller->SetViewport(nullptr);
    EXPECT_FALSE(controller->ComputeItemOffset(rows[0], offset, true));

    // The content's child-at-point search (attached widgets only), in the
    // content's coordinates.
    WidgetManager manager(nullptr);
    manager.AddChild(&content);
    EXPECT_EQ(controller->FindContentWidgetAt(10, 210), rows[2]);
    EXPECT_EQ(controller->FindContentWidgetAt(10, 510), nullptr);
    manager.RemoveChild(&content);
}

TEST_F(ScrollControllerTest, LayoutBasedContentOffersItsOwnLayoutAsItems)
{
    UIManager manager;
    UIManager::SetInstance(&manager);
    ASSERT_TRUE(manager.AddDocumentText(StringT<char>(R"({ "layouts": [ { "_name": "Rows", "Width": 100, "Height": 300,
        "widgets": [ { "_class": "UIImage", "_name": "a", "Y": 0, "Width": 100, "Height": 100 },
                     { "_class": "UIImage", "_name": "b", "Y": 100, "Width": 100, "Height": 100 },
                     { "_class": "UIImage", "_name": "c", "Y": 200, "Width": 100, "Height": 100 } ] } ] })")));
    {
        UILayoutBasedWidget rows(StringT<char>("Rows"));
        ASSERT_TRUE(rows.GetLayout());
        viewport.SetRect(0, 0, 100, 100);
        ScrollController controller;
        Widget other;
        controller.SetItemsContainer(&other); // no content yet: taken as given
        EXPECT_EQ(controller.GetItemsContainer(), &other);
        controller.SetContent(&rows);
        controller.SetViewport(&viewport);
        controller.SetItemsContainer(&other);
        EXPECT_EQ(controller.GetItemsContainer(), rows.GetLayout());
        controller.ScrollToItem(rows.GetLayout()->FindChild<UIWidget>("c"), true);
        EXPECT_EQ(rows.GetY(), -200.0f);
    }
    UIManager::SetInstance(nullptr);
    WidgetDeletionManager::FlushAll();
}

TEST_F(ScrollControllerTest, CorrectPositionUsesTheSlotOfTheKind)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    struct Case {
        int kind;
        PointF point;
        bool changed;
        PointF expected;
    };
    const Case cases[] = {
        { 0, { 0, -999 }, false, { 0, -999 } },
        { 5, { 0, -999 }, false, { 0, -999 } },
        { 1, { 0, -999 }, true, { 0, -300 } },
        { 2, { 0, 30 }, true, { 0, 0 } },
        { 3, { 0, -350 }, false, { 0, -350 } }, // within the drag margin
        { 3, { 0, -999 }, true, { 0, -400 } },
        { 4, { 0, -100 }, false, { 0, -100 } },
        { 4, { 7, -100 }, true, { 0, -100 } }, // the cross axis is the content's
    };
    for (const Case& c : cases) {
        PointF point = c.point;
        EXPECT_EQ(controller->CorrectPosition(point, c.kind), c.changed) << c.kind << " " << Pt(c.point.x, c.point.y);
        EXPECT_EQ(point, c.expected) << c.kind;
    }
    EXPECT_EQ(log.Take(), ""); // correcting never moves anything
}

TEST_F(ScrollControllerTest, ListenersMayLeaveWhileBeingTold)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    ListenerLog second;
    auto secondToken = controller->AddListener(&second);
    log.onMove = [&] { secondToken.reset(); };
    controller->ScrollTo(0, -10, false);
    EXPECT_EQ(log.Take(), "move k1 0,-10");
    EXPECT_EQ(Join(second.journal), ""); // unsubscribed before its turn
    controller->ScrollTo(0, -20, false);
    EXPECT_EQ(log.Take(), "move k1 0,-20");
    EXPECT_EQ(controller->GetListeners().GetCount(), 1u);
    EXPECT_EQ(controller->AddListener(nullptr), nullptr);
}

TEST_F(ScrollControllerTest, AListenerMayStartAnotherScrollFromAMove)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    bool once = true;
    log.onMove = [&] {
        if (once) {
            once = false;
            controller->ScrollToAnimated(0, -200, false);
        }
    };
    controller->ScrollTo(0, -10, false);
    EXPECT_EQ(controller->GetActiveKind(), 2);
    Tick(400);
    EXPECT_EQ(Position(), (PointF { 0, -200 }));
    EXPECT_FALSE(controller->IsScrolling());
}

TEST_F(ScrollControllerTest, DestructionTellsListenersAndDetachesTheirTokens)
{
    Wire({ 0, 0, 100, 500 }, { 0, 0, 100, 200 });
    controller->ScrollToAnimated(0, -100, false);
    controller.reset();
    EXPECT_EQ(log.Take(), "destroyed");
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->IsDetached());
    token->Release(); // unsubscribes nothing
    token.reset();
    EXPECT_EQ(Position(), (PointF { 0, 0 }));
}
