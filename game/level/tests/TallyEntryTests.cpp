#include "engine/ui/WidgetDeletionManager.h"
#include "game/level/Tally.h"
#include "game/level/TallyEntry.h"
#include "game/level/UITallyWidgetBase.h"
#include "testsupport/FakeTimeSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kest;
using Kest::Testing::FakeTimeSystem;

namespace {

struct DestroyedWidgets : WidgetListener {
    void OnWidgetDestroyed(Widget* widget) override { destroyed.push_back(widget); }
    std::vector<Widget*> destroyed;
};

struct DestroyedTallies : Tally::Listener {
    void OnTallyDestroyed(Tally* tally) override { ++count; }
    int count { 0 };
};

// A tally widget without a layout, hung under a root as the manager does.
class TallyEntryTest : public ::testing::Test {
protected:
    TallyEntryTest()
    {
        widget = new UITallyWidgetBase(StringT<char> {});
        root.AddChild(widget);
    }
    ~TallyEntryTest() override
    {
        if (widget) {
            root.RemoveChild(widget);
            delete widget;
        }
        WidgetDeletionManager::FlushAll();
    }

    std::unique_ptr<TallyEntry> MakeEntry(float showDelay, Tally* tally = nullptr)
    {
        TallyDescription description;
        description.showDelay = showDelay;
        return std::make_unique<TallyEntry>(tally, nullptr, widget, description, &widgets);
    }

    // The show delay runs on the wall clock.
    FakeTimeSystem clock;
    UIWidget root;
    UITallyWidgetBase* widget { nullptr };
    DestroyedWidgets widgets;
};

}

TEST(TallyDescription, Defaults)
{
    const TallyDescription description;
    EXPECT_EQ(description.className, StringT<char>("UITallyWidget"));
    EXPECT_TRUE(description.layoutName.IsEmpty());
    EXPECT_FALSE(description.positionFunction);
    EXPECT_FALSE(description.avoidOverlap);
    EXPECT_EQ(description.showDelay, 0.0f);
    EXPECT_TRUE(description.flagA);
    EXPECT_TRUE(description.shownWithoutOrientation);
    EXPECT_EQ(description.extra, 0);
}

TEST_F(TallyEntryTest, DelayedShowWaitsAndIsNotPostponedByASecondRequest)
{
    auto entry = MakeEntry(0.5f);
    widget->SetVisible(false);
    entry->SetShown(true);
    EXPECT_TRUE(entry->IsShowPending());
    EXPECT_FALSE(widget->IsVisible());
    clock.Advance(300);
    entry->Update();
    EXPECT_FALSE(widget->IsVisible());
    entry->SetShown(true);  // still pending from the first request
    clock.Advance(199);
    entry->Update();
    EXPECT_FALSE(widget->IsVisible());
    clock.Advance(1);
    entry->Update();
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_FALSE(entry->IsShowPending());
}

TEST_F(TallyEntryTest, HidingCancelsAPendingShow)
{
    auto entry = MakeEntry(0.5f);
    widget->SetVisible(false);
    entry->SetShown(true);
    entry->SetShown(false);
    EXPECT_FALSE(entry->IsShowPending());
    clock.Advance(1000);
    entry->Update();
    EXPECT_FALSE(widget->IsVisible());
}

TEST_F(TallyEntryTest, ShowsAtOnceWithoutDelayOrWhenAlreadyVisible)
{
    struct Case {
        float delay;
        bool visibleBefore;
        bool show;
        bool visibleAfter;
    };
    const Case cases[] = {
        { 0.0f, false, true, true },
        { 0.0f, true, false, false },
        { 0.5f, true, true, true },    // already visible: no timer
        { 0.5f, true, false, false },  // hiding never waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " " << c.visibleBefore << " " << c.show);
        auto entry = MakeEntry(c.delay);
        widget->SetVisible(c.visibleBefore);
        entry->SetShown(c.show);
        EXPECT_EQ(widget->IsVisible(), c.visibleAfter);
        EXPECT_FALSE(entry->IsShowPending());
    }
}

TEST_F(TallyEntryTest, ReleaseLetsGoOfTheWidgetTheTimerAndTheTally)
{
    DestroyedTallies tallies;
    auto tally = std::make_unique<Tally>(widget, &tallies);
    auto entry = MakeEntry(0.5f, tally.get());
    UIWidget other;
    root.AddChild(&other);
    widget->SetVisible(false);
    entry->SetShown(true);

    entry->Release();
    Widget* released = widget;
    widget = nullptr;  // the deletion manager owns it now
    EXPECT_EQ(entry->GetWidget(), nullptr);
    EXPECT_FALSE(entry->IsWidgetBound());
    EXPECT_EQ(released->GetParent(), nullptr);
    EXPECT_FALSE(entry->IsShowPending());
    entry->SetShown(true);
    entry->SetPosition(PointF { 5.0f, 6.0f });
    entry->BringToFront(&root);
    clock.Advance(1000);
    entry->Update();

    tally.reset();
    EXPECT_EQ(tallies.count, 0);
    WidgetDeletionManager::FlushAll();
    EXPECT_TRUE(widgets.destroyed.empty());
    root.RemoveChild(&other);
}

TEST_F(TallyEntryTest, SetWidgetKeepsOrEndsTheSubscription)
{
    auto entry = MakeEntry(0.0f);
    EXPECT_TRUE(entry->IsWidgetBound());
    entry->SetWidget(widget, nullptr);  // the current widget: nothing changes
    EXPECT_TRUE(entry->IsWidgetBound());

    auto* second = new UITallyWidgetBase(StringT<char> {});
    entry->SetWidget(second, &widgets);
    EXPECT_TRUE(entry->IsWidgetBound());
    delete widget;  // no longer watched
    widget = nullptr;
    EXPECT_TRUE(widgets.destroyed.empty());
    entry->SetWidget(second, &widgets);
    delete second;
    ASSERT_EQ(widgets.destroyed.size(), 1u);
    EXPECT_EQ(widgets.destroyed[0], second);

    entry->SetWidget(nullptr, &widgets);
    EXPECT_FALSE(entry->IsWidgetBound());
    entry->SetShown(true);  // without a widget nothing happens
}

TEST_F(TallyEntryTest, PlacesOrdersAndForwardsToTheTally)
{
    Tally tally(widget);
    auto entry = MakeEntry(0.0f, &tally);
    UIWidget top;
    root.AddChild(&top);

    entry->SetPosition(PointF { 12.0f, -3.0f });
    EXPECT_EQ(widget->GetX(), 12.0f);
    EXPECT_EQ(widget->GetY(), -3.0f);

    entry->BringToFront(&root);
    Widget* last = nullptr;
    for (ChildIterator it = root.GetChildren().Begin(); !it.IsAtEnd(); it.Next())
        last = it.Get();
    EXPECT_EQ(last, widget);
    entry->BringToFront(nullptr);

    EXPECT_EQ(entry->GetOrientation(), 4);
    entry->SetOrientation(2);
    EXPECT_EQ(widget->GetOrientation(), 2);
    EXPECT_EQ(entry->GetOrientation(), 2);
    entry->SetDisplaced(true);
    EXPECT_TRUE(tally.IsDisplaced());

    TallyEntry lone(nullptr, nullptr, widget, TallyDescription {}, nullptr);
    EXPECT_EQ(lone.GetOrientation(), 4);
    EXPECT_FALSE(lone.IsWidgetBound());
    lone.SetOrientation(1);
    EXPECT_EQ(widget->GetOrientation(), 2);
    root.RemoveChild(&top);
}
