#include "engine/ui/UIClipPanel.h"
#include "engine/ui/UIScrollButton.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetsContainer.h"
#include "engine/ui/tests/ScrollTestLayouts.h"
#include "testsupport/LogRecorder.h"

using namespace Kest;
using namespace Kest::Testing;

namespace {

using ScrollWidget = ScrollLayoutTest;

const char* const VerticalItems
    = R"([ { "name": "ScrollWidgetName", "value": "items" }, { "name": "Direction", "value": "Vertical" } ])";

TEST_F(ScrollWidget, TakesTheContentIntoItsClipPanel)
{
    Build(VerticalItems);
    UIClipPanel* clip = scroll->GetClipPanel();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), StringT<char>("UIScrollContainer"));
    EXPECT_TRUE(clip->IsClipping());
    EXPECT_EQ(clip->GetRect(), (RectF { 0, 0, 200, 100 }));

    auto* items = Find<UIWidgetsContainer>("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(scroll->GetContent(), items);
    EXPECT_EQ(items->GetParent(), clip);
    EXPECT_FALSE(ListLayoutOf().IsRegistered(items));

    // The clip panel took the content's place in the drawing order.
    std::vector<std::string> order;
    for (ChildIterator it = ListLayoutOf().GetChildren().Begin(); !it.IsAtEnd(); it.Next())
        order.push_back(static_cast<UIWidget*>(it.Get())->GetName().c_str());
    EXPECT_EQ(order, (std::vector<std::string> { "up", "UIScrollContainer", "down", "other" }));

    EXPECT_EQ(Controller().GetContent(), items);
    EXPECT_EQ(Controller().GetViewport(), clip);
    EXPECT_EQ(Controller().GetItemsContainer(), items);
    EXPECT_EQ(Controller().GetDirection(), ScrollController::DirectionVertical);
    EXPECT_EQ(scroll->GetModifierCount(), 3u);
    EXPECT_EQ(Find<UIScrollButton>("down")->GetScrollController(), &Controller());
    EXPECT_EQ(Find<ScrollProbeModifier>("other")->controller, &Controller());
}

TEST_F(ScrollWidget, ControllerMovesTheContentUnderTheClip)
{
    Build(VerticalItems);
    Controller().ScrollTo(0, -60, true);
    EXPECT_EQ(scroll->GetContent()->GetY(), -60);

    Canvas canvas(nullptr, nullptr);
    screen->Draw(canvas);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    // Every item is drawn under the window's screen rectangle, moved up by 60.
    for (int i = 0; i < 5; ++i) {
        auto* item = Find<ScrollProbeItem>(("item" + std::to_string(i)).c_str());
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->draws, 1) << i;
        EXPECT_EQ(item->clip, (RectF { 50, 60, 200, 100 })) << i;
        EXPECT_EQ(item->origin, (PointF { 50.0f, 60.0f + 40.0f * i - 60.0f })) << i;
    }

    // Hits stop at the window: item1 spans screen y 40..80, the window starts at 60.
    auto* item1 = Find<ScrollProbeItem>("item1");
    EXPECT_EQ(screen->FindWidgetAt(100, 70), item1);
    EXPECT_EQ(screen->FindWidgetAt(100, 50), nullptr);

    // Out of range targets are corrected into range.
    Controller().ScrollTo(0, -500, true);
    EXPECT_EQ(scroll->GetContent()->GetY(), -100);
}

TEST_F(ScrollWidget, UsingClipFalseDrawsWithoutClip)
{
    Build(R"([ { "name": "ScrollWidgetName", "value": "items" }, { "name": "UsingClip", "value": false } ])");
    EXPECT_FALSE(scroll->GetClipPanel()->IsClipping());
    Canvas canvas(nullptr, nullptr);
    screen->Draw(canvas);
    EXPECT_EQ(Find<ScrollProbeItem>("item0")->clip, (RectF {}));
}

TEST_F(ScrollWidget, LockedValidationWaitsForTheFirstUserScroll)
{
    Build(R"([ { "name": "ScrollWidgetName", "value": "items" },
               { "name": "LockValidationBeforeFirstScroll", "value": true } ])");
    ScrollEventLog log;
    auto token = Controller().AddListener(&log);
    Widget* content = scroll->GetContent();

    Controller().ScrollTo(0, -500, false);
    scroll->SetSize(200, 100);
    EXPECT_EQ(content->GetY(), -500);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "move 1", "layout" }));

    // An instant jump keeps the lock.
    Controller().ScrollTo(0, -400, false);
    scroll->SetSize(200, 100);
    EXPECT_EQ(content->GetY(), -400);
    EXPECT_TRUE(scroll->IsValidationLocked());

    // An animated scroll releases it; the next resize snaps into range.
    Controller().ScrollToAnimated(0, -300, false);
    Settle();
    EXPECT_FALSE(scroll->IsValidationLocked());
    EXPECT_EQ(content->GetY(), -300);
    scroll->SetSize(200, 100);
    EXPECT_EQ(content->GetY(), -100);
}

TEST_F(ScrollWidget, DragReleasesTheLock)
{
    Build(R"([ { "name": "ScrollWidgetName", "value": "items" },
               { "name": "LockValidationBeforeFirstScroll", "value": true } ])");
    Controller().BeginDrag();
    Controller().DragTo(0, -10, false);
    EXPECT_FALSE(scroll->IsValidationLocked());
}

TEST_F(ScrollWidget, DirectionAndAlignmentProperties)
{
    struct Case {
        const char* direction;
        int forced;
    };
    const Case cases[] = {
        { "Horizontal", ScrollController::DirectionHorizontal },
        { "Vertical", ScrollController::DirectionVertical },
        { "horizontal", ScrollController::DirectionAuto }, // names are compared exactly
        { "", ScrollController::DirectionAuto },
    };
    Build(VerticalItems);
    for (const auto& c : cases) {
        auto properties = ParseJson(std::string(R"([ { "name": "Direction", "value": ")") + c.direction + R"(" } ])");
        scroll->ApplyCustomProperties(*properties->AsArray());
        EXPECT_EQ(Controller().GetForcedDirection(), c.forced) << c.direction;
    }
    struct AlignCase {
        const char* text;
        int alignment;
    };
    const AlignCase alignments[] = {
        { "Begin", ScrollController::AlignBegin },
        { "End", ScrollController::AlignEnd },
        { "end", ScrollController::AlignCentre },
    };
    for (const auto& c : alignments) {
        auto properties
            = ParseJson(std::string(R"([ { "name": "IncompleteScrollAlignment", "value": ")") + c.text + R"(" } ])");
        scroll->ApplyCustomProperties(*properties->AsArray());
        EXPECT_EQ(Controller().GetAlignment(), c.alignment) << c.text;
    }
    // Elements that are no objects, unknown names and unknown widgets change nothing.
    auto junk = ParseJson(R"([ 1, "x", { "name": "Nope", "value": 3 }, { "name": "ScrollWidgetName", "value": "ghost" } ])");
    scroll->ApplyCustomProperties(*junk->AsArray());
    EXPECT_EQ(scroll->GetContent(), Find<UIWidget>("items"));
}

TEST_F(ScrollWidget, ScrollItemsNamePicksTheItemsContainer)
{
    Build(R"([ { "name": "ScrollWidgetName", "value": "other" }, { "name": "ScrollItemsName", "value": "up" } ])");
    EXPECT_EQ(Controller().GetContent(), Find<UIWidget>("other"));
    EXPECT_EQ(Controller().GetItemsContainer(), Find<UIWidget>("up"));
}

TEST_F(ScrollWidget, SecondContentReplacesTheFirst)
{
    Build(VerticalItems);
    ScrollEventLog log;
    auto token = Controller().AddListener(&log);
    auto* items = Find<UIWidget>("items");
    auto* other = Find<ScrollProbeModifier>("other");
    const size_t modifiersBefore = scroll->GetModifierCount();

    auto properties = ParseJson(R"([ { "name": "ScrollWidgetName", "value": "other" } ])");
    scroll->ApplyCustomProperties(*properties->AsArray());

    EXPECT_EQ(items->GetParent(), nullptr);
    EXPECT_EQ(other->GetParent(), scroll->GetClipPanel());
    EXPECT_EQ(scroll->GetContent(), other);
    EXPECT_EQ(Controller().GetContent(), other);
    EXPECT_EQ(Controller().GetItemsContainer(), other);
    // Announced again once the items follow the new content.
    EXPECT_EQ(log.lines, (std::vector<std::string> { "content other", "content other" }));
    // A content that is itself a modifier is registered like one; its entry
    // as a child of the layout went when it was detached from there.
    EXPECT_EQ(other->controller, &Controller());
    EXPECT_EQ(scroll->GetModifierCount(), modifiersBefore);
    // The first content is ours now.
    delete items;
}

TEST_F(ScrollWidget, DestroyedModifierIsDropped)
{
    Build(VerticalItems);
    auto* down = Find<UIScrollButton>("down");
    auto* up = Find<UIScrollButton>("up");
    EXPECT_TRUE(scroll->HasModifier(down));
    delete down;
    EXPECT_FALSE(scroll->HasModifier(down));
    EXPECT_EQ(scroll->GetModifierCount(), 2u);

    ScrollEventLog log;
    auto token = Controller().AddListener(&log);
    scroll->SetScrollController(std::make_unique<ScrollController>());
    EXPECT_EQ(log.lines, (std::vector<std::string> { "content null", "viewport null", "destroyed" }));
    EXPECT_EQ(up->GetScrollController(), scroll->GetScrollController());
    EXPECT_EQ(Controller().GetContent(), Find<UIWidget>("items"));
    EXPECT_EQ(Controller().GetViewport(), scroll->GetClipPanel());
}

TEST_F(ScrollWidget, DestructionTellsModifiersFirst)
{
    Build(VerticalItems);
    ScrollEventLog log;
    auto token = Controller().AddListener(&log);
    manager.RemoveChild(screen.get());
    screen.reset();
    scroll = nullptr;
    EXPECT_EQ(log.lines, (std::vector<std::string> { "destroyed" }));
}

TEST_F(ScrollWidget, WithoutLayoutItIsAPlainWidget)
{
    UIScrollWidget plain { StringT<char> {} };
    EXPECT_EQ(plain.GetScrollController(), nullptr);
    EXPECT_EQ(plain.GetClipPanel(), nullptr);
    plain.SetSize(10, 10);
    plain.OnUpdate(0.1f);
    auto properties = ParseJson(VerticalItems);
    plain.ApplyCustomProperties(*properties->AsArray());
    EXPECT_EQ(plain.GetContent(), nullptr);
}

TEST(ScrollWidgetDebug, OffsetTextTruncatesTowardZero)
{
    struct Case {
        PointF offset;
        const char* text;
    };
    const Case cases[] = {
        { { -120.7f, 0.3f }, "Current Offset: X:-120 Y: 0" },
        { { 0.0f, -99.9f }, "Current Offset: X:0 Y: -99" },
        { { 5.5f, 12.0f }, "Current Offset: X:5 Y: 12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIScrollWidget::FormatDebugOffset(c.offset), StringT<char>(c.text));
}

TEST(ScrollWidgetLoader, RegistersTheScrollClasses)
{
    for (const char* name : { "UIScrollWidget", "UIScrollAlign", "UIScrollButton", "UIScrollFirstShowingSlotLimit",
                              "UIScrollOpacityChanger", "UIScrollOpacityWidget", "UIScrollSound",
                              "UIScrollVisibleChanger", "UITouchScrollControllerSlider" })
        EXPECT_TRUE(UILayoutLoader::IsClassRegistered(StringT<char>(name))) << name;
}

}
