#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollAlign.h"
#include "engine/ui/UIScrollButton.h"
#include "engine/ui/UIScrollFirstShowingSlotLimit.h"
#include "engine/ui/UIScrollOpacityChanger.h"
#include "engine/ui/UIScrollOpacityWidget.h"
#include "engine/ui/UIScrollSound.h"
#include "engine/ui/UIScrollVisibleChanger.h"
#include "engine/ui/UITouchScrollControllerSlider.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/ui/tests/ScrollTestLayouts.h"

using namespace Kest;
using namespace Kest::Testing;

namespace {

const char* const FiveItems = R"(
        { "_class": "UIWidgetsContainer", "_name": "items", "Width": 200, "Height": 200,
          "customProperty": [ { "name": "vertical", "value": true } ],
          "widgets": [
            { "_class": "ScrollProbeItem", "_name": "item0", "Width": 200, "Height": 40 },
            { "_class": "ScrollProbeItem", "_name": "item1", "Width": 200, "Height": 40 },
            { "_class": "ScrollProbeItem", "_name": "item2", "Width": 200, "Height": 40 },
            { "_class": "ScrollProbeItem", "_name": "item3", "Width": 200, "Height": 40 },
            { "_class": "ScrollProbeItem", "_name": "item4", "Width": 200, "Height": 40 } ] })";

const char* const ItemsVertical
    = R"([ { "name": "ScrollWidgetName", "value": "items" }, { "name": "Direction", "value": "Vertical" } ])";
const char* const ColumnVertical
    = R"([ { "name": "ScrollWidgetName", "value": "col" }, { "name": "Direction", "value": "Vertical" } ])";

// A 200x400 column behind a 200x100 window with an align widget and a sound.
const std::string AlignList = R"(,
    { "_name": "AlignList", "Width": 200, "Height": 100, "widgets": [
        { "_class": "UIPanel", "_name": "col", "Width": 200, "Height": 400 },
        { "_class": "UIScrollAlign", "_name": "align", "X": 0, "Y": -240 },
        { "_class": "UIScrollSound", "_name": "sound",
          "customProperty": [ { "name": "FirstScrollSound", "value": "whoosh" } ] } ] })";

class ScrollModifiers : public ScrollLayoutTest {
protected:
    void TearDown() override
    {
        UIScrollSound::SetSoundPlayer(nullptr);
        ScrollLayoutTest::TearDown();
    }

    void Drag(float toX, float toY)
    {
        Controller().BeginDrag();
        Controller().DragTo(toX, toY, false);
    }

    ScrollProbeItem* Item(int index) { return Find<ScrollProbeItem>(("item" + std::to_string(index)).c_str()); }
};

TEST_F(ScrollModifiers, AlignHoldsTheContentUntilTheUserScrolls)
{
    Build(ColumnVertical, AlignList, "AlignList");
    auto* align = Find<UIScrollAlign>("align");
    ASSERT_NE(align, nullptr);
    Widget* content = scroll->GetContent();
    // Attaching jumped the content to the align widget's place, uncorrected.
    EXPECT_EQ(content->GetY(), -240);
    align->SetPosition(0, -120);
    EXPECT_EQ(content->GetY(), -120);

    // Instant jumps leave it in charge; a drag ends it.
    Controller().ScrollTo(0, -10, false);
    EXPECT_FALSE(align->IsPendingDeletion());
    Drag(0, -20);
    EXPECT_TRUE(align->IsPendingDeletion());
    Controller().EndDrag();
    WidgetDeletionManager::FlushAll();
    EXPECT_EQ(Find<UIScrollAlign>("align"), nullptr);
    EXPECT_EQ(scroll->GetModifierCount(), 1u);
    Controller().ScrollTo(0, -50, false);
    EXPECT_EQ(content->GetY(), -50);
}

TEST_F(ScrollModifiers, ScrollButtonsShowWhereContentRemains)
{
    Build(R"([ { "name": "ScrollWidgetName", "value": "row" } ])", R"(,
    { "_name": "HList", "Width": 200, "Height": 100, "widgets": [
        { "_class": "UIPanel", "_name": "row", "Width": 500, "Height": 100 },
        { "_class": "UIScrollButton", "_name": "left", "X": 10, "Y": 40, "Width": 20, "Height": 20 },
        { "_class": "UIScrollButton", "_name": "right", "X": 170, "Y": 40, "Width": 20, "Height": 20 } ] })",
          "HList");
    ASSERT_EQ(Controller().GetDirection(), ScrollController::DirectionHorizontal);
    auto* left = Find<UIScrollButton>("left");
    auto* right = Find<UIScrollButton>("right");
    EXPECT_EQ(left->GetSide(), UIScrollButton::SideStart);
    EXPECT_EQ(right->GetSide(), UIScrollButton::SideEnd);

    struct Case {
        float x;
        bool left;
        bool right;
    };
    const Case cases[] = {
        { 0, false, true },
        { -1, true, true },
        { -299, true, true },
        { -300, true, false }, // the end of the content meets the end of the window
        { 0, false, true },
    };
    for (const auto& c : cases) {
        Controller().ScrollTo(c.x, 0, true);
        EXPECT_EQ(left->IsVisible(), c.left) << c.x;
        EXPECT_EQ(right->IsVisible(), c.right) << c.x;
    }

    // The settling after a drag does not update them; the next other move or
    // layout change does.
    scroll->GetContent()->SetPosition(-50, 0);
    left->OnPositionChanged(0, 0, -50, 0, ScrollController::KindSettle);
    EXPECT_FALSE(left->IsVisible());
    left->OnLayoutChanged();
    EXPECT_TRUE(left->IsVisible());
}

TEST_F(ScrollModifiers, SlotLimitFadesTheRestInOnTheFirstUserScroll)
{
    Build(ItemsVertical, std::string(R"(,
    { "_name": "LimitList", "Width": 200, "Height": 100, "widgets": [ )") + FiveItems + R"(,
        { "_class": "UIScrollFirstShowingSlotLimit", "_name": "limit",
          "customProperty": [ { "name": "ShowingSlotCount", "value": 3 }, { "name": "ShowingSpeed", "value": 2 } ] } ] })",
          "LimitList");
    auto* limit = Find<UIScrollFirstShowingSlotLimit>("limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->GetShowingSlotCount(), 3);
    EXPECT_EQ(limit->GetShowingSpeed(), 2.0f);
    auto state = [this] {
        std::string text;
        for (int i = 0; i < 5; ++i)
            text += (Item(i)->IsVisible() ? "v" : "h") + Num(Item(i)->GetAlpha()) + " ";
        return text;
    };
    EXPECT_EQ(state(), "v1 v1 v1 h0 h0 ");

    Controller().ScrollTo(0, -10, false);
    EXPECT_EQ(state(), "v1 v1 v1 h0 h0 ");

    Drag(0, -20);
    EXPECT_EQ(state(), "v1 v1 v1 v0 v0 ");
    limit->OnUpdate(0.25f);
    EXPECT_EQ(state(), "v1 v1 v1 v0.5 v0.5 ");
    EXPECT_FALSE(limit->IsPendingDeletion());
    limit->OnUpdate(0.25f);
    EXPECT_EQ(state(), "v1 v1 v1 v1 v1 ");
    EXPECT_TRUE(limit->IsPendingDeletion());
    EXPECT_EQ(limit->GetHiddenCount(), 0u);
}

TEST_F(ScrollModifiers, SlotLimitForgetsAnItemThatDies)
{
    Build(ItemsVertical, std::string(R"(,
    { "_name": "LimitList", "Width": 200, "Height": 100, "widgets": [ )") + FiveItems + R"(,
        { "_class": "UIScrollFirstShowingSlotLimit", "_name": "limit",
          "customProperty": [ { "name": "ShowingSlotCount", "value": 3 } ] } ] })",
          "LimitList");
    auto* limit = Find<UIScrollFirstShowingSlotLimit>("limit");
    EXPECT_EQ(limit->GetHiddenCount(), 2u);
    delete Item(4);
    EXPECT_EQ(limit->GetHiddenCount(), 1u);
    limit->ShowAll();
    EXPECT_TRUE(Item(3)->IsVisible());
}

TEST_F(ScrollModifiers, OpacityChangerFollowsTheVisibleFraction)
{
    Build(ItemsVertical, std::string(R"(,
    { "_name": "FadeList", "Width": 200, "Height": 100, "widgets": [ )") + FiveItems + R"(,
        { "_class": "UIScrollOpacityChanger", "_name": "fader" } ] })",
          "FadeList");
    Controller().ScrollTo(0, -20, false);
    // Window 20..120: half of item0, all of items 1 and 2, an edge of item3.
    const float expected[] = { 0.5f, 1.0f, 1.0f, 0.0f, 0.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(Item(i)->GetAlpha(), expected[i]) << i;

    // A layout change applies the current window again.
    Item(0)->SetAlpha(1.0f);
    scroll->SetSize(200, 100);
    EXPECT_FLOAT_EQ(Item(0)->GetAlpha(), 0.5f);
}

const std::string BadgeList = R"(,
    { "_name": "BadgeList", "Width": 200, "Height": 100, "widgets": [
        { "_class": "UIPanel", "_name": "col", "Width": 200, "Height": 400 },
        { "_class": "UIScrollOpacityWidget", "_name": "badge", "X": 5, "Y": 5, "Width": 10, "Height": 10,
          "customProperty": [ { "name": "MinOffset", "value": -200 }, { "name": "MaxOffset", "value": 0 },
                              { "name": "UseOffset", "value": true } ] },
        { "_class": "UIScrollOpacityWidget", "_name": "plain", "Width": 10, "Height": 10 } ] })";

TEST_F(ScrollModifiers, OpacityWidgetFadesOutOverItsRange)
{
    Build(ColumnVertical, BadgeList, "BadgeList");
    auto* badge = Find<UIScrollOpacityWidget>("badge");
    auto* plain = Find<UIScrollOpacityWidget>("plain");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsCapturingRange());
    EXPECT_TRUE(plain->IsCapturingRange());

    Controller().ScrollTo(0, -50, false); // a jump is ignored
    EXPECT_FLOAT_EQ(badge->GetAlpha(), 1.0f);
    Controller().ScrollTo(0, 0, false);

    Drag(0, -50);
    EXPECT_FLOAT_EQ(badge->GetAlpha(), 0.75f);
    EXPECT_EQ(badge->GetRect().y, -45); // moves with the content
    Controller().DragTo(0, 0, false);
    EXPECT_FLOAT_EQ(badge->GetAlpha(), 0.75f); // never fades back in
    EXPECT_EQ(badge->GetRect().y, 5);

    // The plain one captured the range 0..0 on the first user scroll.
    EXPECT_FALSE(plain->IsCapturingRange());
    EXPECT_EQ(plain->GetMaxOffset(), 0);
    EXPECT_FLOAT_EQ(plain->GetAlpha(), 1.0f);

    Controller().DragTo(0, -200, false);
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_FALSE(badge->IsActive());
    EXPECT_TRUE(badge->IsPendingDeletion());
    EXPECT_FLOAT_EQ(plain->GetAlpha(), 1.0f);
    EXPECT_TRUE(plain->IsVisible());
}

TEST_F(ScrollModifiers, SoundPlaysOnceOnTheFirstUserScroll)
{
    std::vector<std::string> played;
    Build(ColumnVertical, AlignList, "AlignList");
    auto* sound = Find<UIScrollSound>("sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetFirstScrollSound(), StringT<char>("whoosh"));

    // Without a sound player the name waits for a later scroll.
    Drag(0, -20);
    Controller().EndDrag();
    Settle();
    EXPECT_EQ(sound->GetFirstScrollSound(), StringT<char>("whoosh"));

    UIScrollSound::SetSoundPlayer([&played](const StringT<char>& name) { played.push_back(name.c_str()); });
    Controller().ScrollTo(0, -30, false);
    EXPECT_TRUE(played.empty());
    Drag(0, -40);
    Controller().DragTo(0, -60, false);
    Controller().EndDrag();
    Settle();
    Drag(0, -10);
    EXPECT_EQ(played, (std::vector<std::string> { "whoosh" }));
    EXPECT_TRUE(sound->GetFirstScrollSound().IsEmpty());
}

class VisibleLog : public UIScrollVisibleListener {
public:
    void OnScrollItemShown(Widget* item) override { Add("shown", item); }
    void OnScrollItemFullyShown(Widget* item) override { Add("fully", item); }
    void OnScrollItemHidden(Widget* item) override { Add("hidden", item); }
    void Add(const char* what, Widget* item)
    {
        lines.push_back(std::string(what) + " " + static_cast<UIWidget*>(item)->GetName().c_str());
    }
    std::vector<std::string> lines;
};

TEST_F(ScrollModifiers, VisibleChangerShowsOnlyOverlappingItems)
{
    Build(ItemsVertical, std::string(R"(,
    { "_name": "VisList", "Width": 200, "Height": 100, "widgets": [ )") + FiveItems + R"(,
        { "_class": "UIScrollVisibleChanger", "_name": "vis" } ] })",
          "VisList");
    auto* vis = Find<UIScrollVisibleChanger>("vis");
    ASSERT_NE(vis, nullptr);
    VisibleLog log;
    auto token = vis->AddListener(&log);

    Controller().ScrollTo(0, -40, false);
    // Window 40..140: item0's bottom edge touches its top and counts as outside;
    // item1 was already wholly inside the old window 0..100, item2 was not.
    EXPECT_EQ(log.lines, (std::vector<std::string> { "hidden item0", "fully item2", "hidden item4" }));
    EXPECT_TRUE(vis->IsFullyVisible(Item(1)));
    EXPECT_FALSE(vis->IsFullyVisible(Item(3)));
    EXPECT_FALSE(vis->IsFullyVisible(nullptr));

    // A layout change keeps the origin, so every wholly visible item is
    // reported again.
    log.lines.clear();
    scroll->SetSize(200, 100);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "fully item1", "fully item2" }));

    log.lines.clear();
    Controller().ScrollTo(0, -100, false);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "hidden item1", "fully item3", "shown item4", "fully item4" }));

    // Without notification the items change quietly.
    log.lines.clear();
    Item(0)->SetVisible(true);
    vis->Refresh(false);
    EXPECT_FALSE(Item(0)->IsVisible());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScrollModifiers, ModifiersForgetADestroyedController)
{
    Build(ColumnVertical, BadgeList, "BadgeList");
    auto* plain = Find<UIScrollOpacityWidget>("plain");
    scroll->SetScrollController(nullptr);
    EXPECT_EQ(scroll->GetScrollController(), nullptr);
    // The widgets only react to events; with no controller nothing reaches them.
    EXPECT_TRUE(plain->IsCapturingRange());
}

TEST(ScrollModifierProperties, LaterValuesWinAndMissingValuesReset)
{
    UIScrollOpacityWidget badge;
    auto properties = ParseJson(R"([ { "name": "MaxOffset", "value": 30 }, { "name": "MaxOffset", "value": 40 },
                                     { "name": "Infinity", "value": true }, { "name": "UseScale" }, 7 ])");
    badge.ApplyCustomProperties(*properties->AsArray());
    EXPECT_EQ(badge.GetMaxOffset(), 40);
    EXPECT_FALSE(badge.IsCapturingRange());
    EXPECT_TRUE(badge.IsInfinite());
    EXPECT_FALSE(badge.UsesScale());

    UIScrollFirstShowingSlotLimit limit;
    auto limitProperties = ParseJson(R"([ { "name": "ShowingSpeed" }, { "name": "ShowingSlotCount", "value": "4" } ])");
    limit.ApplyCustomProperties(*limitProperties->AsArray());
    EXPECT_EQ(limit.GetShowingSpeed(), 0.0f);
    EXPECT_EQ(limit.GetShowingSlotCount(), 4);
}

TEST(ScrollModifierProperties, SliderIsAPlainLayoutBasedWidget)
{
    UITouchScrollControllerSlider slider;
    EXPECT_STREQ(slider.GetMetainfo()->name, "UITouchScrollControllerSlider");
    EXPECT_TRUE(Kest::IsKindOf<UILayoutBasedWidget>(&slider));
    EXPECT_EQ(slider.GetLayout(), nullptr);
}

}
