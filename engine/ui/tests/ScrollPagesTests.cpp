#include "engine/ui/Button.h"
#include "engine/ui/ChainScrollBar.h"
#include "engine/ui/PageButton.h"
#include "engine/ui/ScrollButton.h"
#include "engine/ui/ScrollPage.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kest {
namespace {

struct ClickJournal : ButtonListener {
    std::string events;
    void OnClick(int id) override { events += "click" + std::to_string(id) + ";"; }
    void OnPress(int id) override { events += "press" + std::to_string(id) + ";"; }
    void OnRelease(int id) override { events += "release" + std::to_string(id) + ";"; }
};

// A cell with one button covering it, reporting to the journal.
PageButton* MakeCell(int id, ClickJournal* journal, bool* destroyed = nullptr)
{
    struct Cell : PageButton {
        bool* destroyed { nullptr };
        ~Cell() override
        {
            if (destroyed)
                *destroyed = true;
        }
    };
    auto* cell = new Cell;
    cell->destroyed = destroyed;
    auto button = std::make_unique<Button>(id, journal);
    button->SetSize(100.0f, 100.0f);
    cell->AddButton(std::move(button));
    return cell;
}

// A vertical page of 3 columns of 100 x 100 cells, 300 x 300 on screen.
class ScrollPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIServices::Reset();
        page.SetSize(300.0f, 300.0f);
        manager.AddChild(&page);
    }
    void TearDown() override
    {
        page.ClearItems();
        manager.RemoveChild(&page);
    }
    void AddCells(int count)
    {
        for (int i = 0; i < count; ++i)
            page.AddItem(MakeCell(i, &journal));
    }

    WidgetManager manager { nullptr };
    ScrollPage page { false, 3, 1, 100.0f, 100.0f };
    ClickJournal journal;
};

TEST_F(ScrollPages, GridOfSevenCellsHasThreeRows)
{
    AddCells(7);
    EXPECT_EQ(page.GetItemCount(), 3);
    page.LayoutItems();
    const float expected[7][2] = { { 0, 0 }, { 100, 0 }, { 200, 0 }, { 0, 100 }, { 100, 100 }, { 200, 100 }, { 0, 200 } };
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(page.GetItem(i)->GetX(), expected[i][0]) << i;
        EXPECT_FLOAT_EQ(page.GetItem(i)->GetY(), expected[i][1]) << i;
        EXPECT_FLOAT_EQ(page.GetItem(i)->GetWidth(), 100.0f);
        EXPECT_EQ(page.GetItem(i)->GetParent(), &page);
    }
    EXPECT_EQ(page.GetItemCount(), 3);
}

TEST_F(ScrollPages, HorizontalPageFillsColumnsOfRows)
{
    ScrollPage wide(true, 1, 2, 80.0f, 50.0f);
    wide.SetSize(240.0f, 100.0f);
    EXPECT_EQ(wide.GetItemSize(), 80);
    EXPECT_FLOAT_EQ(wide.GetOverscroll(), 1.0f);
    for (int i = 0; i < 5; ++i)
        wide.AddItem(MakeCell(i, &journal));
    EXPECT_EQ(wide.GetItemCount(), 3);
    wide.SetPosition(1.0f);
    wide.LayoutItems();
    EXPECT_FLOAT_EQ(wide.GetItem(0)->GetX(), -80.0f);
    EXPECT_FLOAT_EQ(wide.GetItem(1)->GetY(), 50.0f);
    EXPECT_FLOAT_EQ(wide.GetItem(4)->GetX(), 80.0f);
    EXPECT_FLOAT_EQ(wide.GetItem(4)->GetY(), 0.0f);
    wide.ClearItems();
}

TEST_F(ScrollPages, ClearingDeletesTheCellsAndStopsScrolling)
{
    bool destroyed = false;
    page.AddItem(MakeCell(0, &journal, &destroyed));
    AddCells(11);
    EXPECT_TRUE(page.CanScroll());
    page.ClearItems();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(page.GetItemCount(), 0);
    EXPECT_EQ(page.GetChildCount(), 0);
    EXPECT_FALSE(page.CanScroll());
    page.AddItem(nullptr);
    EXPECT_EQ(page.GetItemCountInGrid(), 0);
}

TEST_F(ScrollPages, CellsShowOnlyWhileTheyReachIntoTheView)
{
    AddCells(12); // four rows
    struct Case {
        float position;
        int cell;
        bool shown;
    };
    const Case cases[] = {
        { 0.95f, 0, true },  // y = -95
        { 0.96f, 0, false }, // y = -96
        { 0.01f, 9, true },  // y = 299
        { 0.0f, 9, false },  // y = 300
    };
    for (const Case& c : cases) {
        page.SetPosition(c.position);
        page.LayoutItems();
        EXPECT_EQ(page.GetItem(c.cell)->IsVisible(), c.shown) << c.position;
    }
}

TEST_F(ScrollPages, ExcludedCellsAreHiddenAndLeaveNoGap)
{
    AddCells(4);
    page.GetItem(1)->SetExcluded(true);
    page.LayoutItems();
    EXPECT_FALSE(page.GetItem(1)->IsVisible());
    EXPECT_FLOAT_EQ(page.GetItem(2)->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(page.GetItem(3)->GetX(), 200.0f);
    EXPECT_EQ(page.GetItemCount(), 1);
}

TEST_F(ScrollPages, TapReachesTheCellsButtonAsAClick)
{
    AddCells(3);
    page.LayoutItems();
    page.SetItemsHitTestable(false);
    page.OnPointerDown(150.0f, 50.0f, 1);
    EXPECT_NE(page.GetPressedChild(), nullptr);
    page.OnPointerMove(153.0f, 52.0f);
    page.OnPointerUp(153.0f, 52.0f, 1);
    EXPECT_EQ(journal.events, "press1;click1;release1;");
    EXPECT_EQ(page.GetPressedChild(), nullptr);
    // Between presses the cells stay out of the manager's way.
    EXPECT_FALSE(page.GetItem(1)->IsHitTestable());
    EXPECT_TRUE(page.IsHitTestable());
}

TEST_F(ScrollPages, DragThatBeginsOnACellTakesItsPressAway)
{
    AddCells(12);
    page.LayoutItems();
    page.OnPointerDown(150.0f, 150.0f, 1);
    page.OnPointerMove(150.0f, 100.0f);
    EXPECT_TRUE(page.IsDragging());
    EXPECT_EQ(page.GetPressedChild(), nullptr);
    page.OnPointerUp(150.0f, 100.0f, 1);
    EXPECT_EQ(journal.events, "press4;release4;");
}

TEST_F(ScrollPages, HoverFollowsThePointerWhileNotDragging)
{
    AddCells(3);
    page.LayoutItems();
    page.OnPointerMove(50.0f, 50.0f);
    Widget* first = page.GetHoveredChild();
    ASSERT_NE(first, nullptr);
    page.OnPointerMove(250.0f, 50.0f);
    EXPECT_NE(page.GetHoveredChild(), first);
    page.OnPointerLeave();
    EXPECT_EQ(page.GetHoveredChild(), nullptr);
}

TEST_F(ScrollPages, OpacityIsClampedAndPassedDown)
{
    AddCells(1);
    page.SetOpacity(1.5f);
    page.OnUpdate(0.016f);
    EXPECT_FLOAT_EQ(page.GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(page.GetEffectiveOpacity(), 1.0f);

    page.SetOpacity(0.5f);
    page.OnUpdate(0.016f);
    EXPECT_FLOAT_EQ(page.GetItem(0)->GetInheritedOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(page.GetScrollBar()->GetOpacity(), 0.5f);
    page.GetItem(0)->SetOpacity(0.5f);
    page.GetItem(0)->OnUpdate(0.016f);
    EXPECT_FLOAT_EQ(page.GetItem(0)->GetButtons()[0]->GetAlpha(), 0.25f);

    page.SetInheritedOpacity(-2.0f);
    page.OnUpdate(0.016f);
    EXPECT_FLOAT_EQ(page.GetInheritedOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(page.GetItem(0)->GetInheritedOpacity(), 0.0f);
}

TEST_F(ScrollPages, ScrollBarMirrorsTheProgress)
{
    AddCells(12); // four rows, three visible
    page.SetRect(0.0f, 0.0f, 300.0f, 300.0f);
    ChainScrollBar* bar = page.GetScrollBar();
    bar->GetThumb()->SetSize(30.0f, 40.0f);
    page.SetPosition(0.5f);
    page.OnUpdate(0.016f);
    EXPECT_FLOAT_EQ(bar->GetFraction(), 0.5f);
    EXPECT_FLOAT_EQ(bar->GetThumb()->GetY(), 132.0f); // (266 + 2) / 2 - 2
    EXPECT_EQ(bar->GetListener(), static_cast<ChainScrollBarListener*>(&page));
}

TEST_F(ScrollPages, SetRectCentresThePageAndPutsTheBarBesideIt)
{
    page.SetRect(100.0f, 50.0f, 500.0f, 400.0f);
    EXPECT_FLOAT_EQ(page.GetX(), 200.0f);
    EXPECT_FLOAT_EQ(page.GetY(), 100.0f);
    EXPECT_FLOAT_EQ(page.GetWidth(), 300.0f);
    const RectF bar = page.GetScrollBar()->GetRect();
    EXPECT_FLOAT_EQ(bar.x, 500.0f);
    EXPECT_FLOAT_EQ(bar.y, 100.0f);
    EXPECT_FLOAT_EQ(bar.width, 60.0f);
    EXPECT_FLOAT_EQ(bar.height, 300.0f);

    // A bar placed inside the page sits at the page's right edge.
    page.AddChild(page.GetScrollBar());
    page.SetRect(100.0f, 50.0f, 500.0f, 400.0f);
    EXPECT_FLOAT_EQ(page.GetScrollBar()->GetX(), 300.0f);
    EXPECT_FLOAT_EQ(page.GetScrollBar()->GetY(), 0.0f);
    page.RemoveChild(page.GetScrollBar());
}

TEST_F(ScrollPages, StepRunsPhysicsThenLayout)
{
    AddCells(12);
    page.ScrollForward();
    for (int i = 0; i < 60; ++i)
        page.Step(1.0f / 60.0f);
    EXPECT_NEAR(page.GetPosition(), 1.0f, 0.001f);
    EXPECT_FLOAT_EQ(page.GetItem(3)->GetY(), 0.0f);
}

TEST(PageButton, CheckingKeepsItsButtonsHitTestable)
{
    PageButton cell;
    Button* a = cell.AddButton(std::make_unique<Button>(1, nullptr));
    Button* b = cell.AddButton(std::make_unique<Button>(2, nullptr));
    cell.SetChecked(true);
    EXPECT_TRUE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    EXPECT_TRUE(a->IsHitTestable());
    EXPECT_TRUE(b->IsHitTestable());
    cell.SetChecked(false);
    EXPECT_FALSE(a->IsChecked());
}

TEST(PageButton, ButtonsJoinTheCellWhenItIsAttached)
{
    WidgetManager manager(nullptr);
    auto cell = std::make_unique<PageButton>();
    Button* button = cell->AddButton(std::make_unique<Button>(1, nullptr));
    EXPECT_EQ(button->GetParent(), nullptr);
    manager.AddChild(cell.get());
    EXPECT_EQ(button->GetParent(), cell.get());
    manager.RemoveChild(cell.get());
}

TEST(ScrollPageRecord, NamesItsClassAndParent)
{
    ScrollPage page(false, 1, 1, 10.0f, 10.0f);
    EXPECT_STREQ(page.GetMetainfo()->name, "ScrollPage");
    EXPECT_EQ(page.GetMetainfo()->parent, TouchScrollController::StaticMetainfo());
}

}
}
