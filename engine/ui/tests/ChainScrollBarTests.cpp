#include "engine/ui/ChainScrollBar.h"
#include "engine/ui/ChainScrollBarListener.h"
#include "engine/ui/ScrollButton.h"
#include "engine/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Kest {
namespace {

struct BarJournal : ChainScrollBarListener {
    std::string events;
    void OnScrollBarPressed(ChainScrollBar*) override { events += "P"; }
    void OnScrollBarMoved(ChainScrollBar*) override { events += "M"; }
    void OnScrollBarReleased(ChainScrollBar*) override { events += "R"; }
};

// A bar 200 high with a thumb 40 high: the thumb travels from -2 to 166.
class ScrollBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.SetSize(60.0f, 200.0f);
        bar.GetThumb()->SetSize(30.0f, 40.0f);
        bar.SetListener(&journal);
    }

    float ThumbY() const { return bar.GetThumb()->GetY(); }

    ChainScrollBar bar;
    BarJournal journal;
};

TEST_F(ScrollBar, StartsAtTheTopWithAThumbTheManagerCannotHit)
{
    EXPECT_FLOAT_EQ(bar.GetThumb()->GetX(), 2.0f);
    EXPECT_FLOAT_EQ(ThumbY(), -2.0f);
    EXPECT_FALSE(bar.GetThumb()->IsHitTestable());
    EXPECT_EQ(bar.GetThumb()->GetId(), 0);
    EXPECT_EQ(bar.GetThumb()->GetListener(), nullptr);
    EXPECT_FLOAT_EQ(bar.GetTravel(), 166.0f);
    EXPECT_STREQ(bar.GetMetainfo()->name, "ChainScrollBar");
    EXPECT_EQ(bar.GetMetainfo()->parent, Widget::StaticMetainfo());
    EXPECT_STREQ(bar.GetThumb()->GetMetainfo()->name, "ScrollButton");
    EXPECT_EQ(bar.GetThumb()->GetMetainfo()->parent, ButtonBase::StaticMetainfo());
}

TEST_F(ScrollBar, SetFractionPlacesTheThumbSilently)
{
    struct Case {
        float value;
        bool round;
        float fraction, y;
    };
    const Case cases[] = {
        { 0.5f, true, 0.5f, 82.0f },   { 0.3f, false, 0.3f, 48.4f }, { 0.3f, true, 0.3f, 48.0f },
        { -0.5f, true, 0.0f, -2.0f },  { 1.5f, true, 1.0f, 166.0f }, { 1.0f, false, 1.0f, 166.0f },
        { 0.0f, false, 0.0f, -2.0f },
    };
    for (const Case& c : cases) {
        bar.SetFraction(c.value, c.round);
        EXPECT_FLOAT_EQ(bar.GetFraction(), c.fraction) << c.value;
        EXPECT_FLOAT_EQ(ThumbY(), c.y) << c.value;
    }
    EXPECT_EQ(journal.events, "");
}

TEST_F(ScrollBar, DraggingTheThumbSetsTheFraction)
{
    bar.OnPointerDown(10.0f, 10.0f, 1);
    EXPECT_TRUE(bar.IsThumbHeld());
    bar.OnPointerMove(10.0f, 60.0f);
    EXPECT_FLOAT_EQ(ThumbY(), 48.0f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 50.0f / 168.0f);
    bar.OnPointerMove(10.0f, 500.0f);
    EXPECT_FLOAT_EQ(ThumbY(), 166.0f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 1.0f);
    bar.OnPointerMove(10.0f, -300.0f);
    EXPECT_FLOAT_EQ(ThumbY(), -2.0f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 0.0f);
    bar.OnPointerUp(10.0f, -300.0f, 1);
    EXPECT_FALSE(bar.IsThumbHeld());
    EXPECT_EQ(journal.events, "PMMMR");
}

TEST_F(ScrollBar, PressOnTheTrackCapturesButMovesNothing)
{
    WidgetManager manager(nullptr);
    manager.AddChild(&bar);
    EXPECT_EQ(bar.GetThumb()->GetParent(), &bar);
    bar.GetThumb()->SetSize(30.0f, 40.0f);

    bar.OnPointerDown(10.0f, 150.0f, 1);
    EXPECT_EQ(manager.GetCaptured(), &bar);
    EXPECT_FALSE(bar.IsThumbHeld());
    bar.OnPointerMove(10.0f, 190.0f);
    EXPECT_FLOAT_EQ(ThumbY(), -2.0f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 0.0f);
    bar.OnPointerUp(10.0f, 190.0f, 1);
    EXPECT_EQ(manager.GetCaptured(), nullptr);
    EXPECT_EQ(journal.events, "PMR");

    manager.RemoveChild(&bar);
    EXPECT_EQ(bar.GetThumb()->GetParent(), nullptr);
}

TEST_F(ScrollBar, SecondaryButtonDoesNotGrabTheThumb)
{
    bar.OnPointerDown(10.0f, 10.0f, 2);
    EXPECT_FALSE(bar.IsThumbHeld());
    bar.OnPointerMove(10.0f, 60.0f);
    EXPECT_FLOAT_EQ(ThumbY(), -2.0f);
    EXPECT_EQ(journal.events, "PM");
}

TEST_F(ScrollBar, LockedBarIgnoresThePointerAndLocksItsThumbAtTheNextUpdate)
{
    bar.SetLocked(true);
    bar.OnPointerDown(10.0f, 10.0f, 1);
    bar.OnPointerMove(10.0f, 60.0f);
    bar.OnPointerUp(10.0f, 60.0f, 1);
    EXPECT_EQ(journal.events, "");
    EXPECT_FALSE(bar.IsThumbHeld());
    EXPECT_FALSE(bar.GetThumb()->IsLocked());
    bar.OnUpdate(0.016f);
    EXPECT_TRUE(bar.GetThumb()->IsLocked());
    bar.SetLocked(false);
    bar.OnUpdate(0.016f);
    EXPECT_FALSE(bar.GetThumb()->IsLocked());
}

TEST_F(ScrollBar, FractionSetDuringADragIsOverriddenByTheNextMove)
{
    bar.OnPointerDown(10.0f, 10.0f, 1);
    bar.OnPointerMove(10.0f, 30.0f);
    bar.SetFraction(1.0f, true);
    EXPECT_FLOAT_EQ(ThumbY(), 166.0f);
    bar.OnPointerMove(10.0f, 40.0f); // from the press-time thumb position
    EXPECT_FLOAT_EQ(ThumbY(), 28.0f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 30.0f / 168.0f);
}

TEST_F(ScrollBar, WorksWithoutAListener)
{
    bar.SetListener(nullptr);
    bar.OnPointerDown(10.0f, 10.0f, 1);
    bar.OnPointerMove(10.0f, 94.0f);
    bar.OnPointerUp(10.0f, 94.0f, 1);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 0.5f);
}

TEST_F(ScrollBar, OpacityReachesTheThumb)
{
    bar.SetOpacity(0.25f);
    EXPECT_FLOAT_EQ(bar.GetOpacity(), 0.25f);
    EXPECT_FLOAT_EQ(bar.GetThumb()->GetOpacity(), 0.25f);
}

}
}
