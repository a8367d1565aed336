#include "engine/ui/UIImageWithFiller.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutBasedTabPanel.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidgetsContainer.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/tests/UITestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::UITestImages;

namespace {

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

const char* const Library = R"({ "layouts": [
  { "_name": "TabOn", "Width": 90, "Height": 30, "widgets": [ { "_class": "UIText", "_name": "caption" } ] },
  { "_name": "TabOff", "Width": 80, "Height": 25, "widgets": [ { "_class": "UIText", "_name": "caption" } ] },
  { "_name": "Shop", "Width": 400, "Height": 300, "widgets": [
    { "_class": "UILayoutBasedTabPanel", "_name": "tabs", "Width": 400, "Height": 40, "widgets": [
      { "_class": "UILayoutBasedTab", "_name": "coins", "IsVisibleForMouse": true,
        "customProperty": [ { "name": "checkedLayout", "value": "TabOn" },
                            { "name": "uncheckedLayout", "value": "TabOff" } ] },
      { "_class": "UILayoutBasedTab", "_name": "gems", "X": 100, "IsVisibleForMouse": true,
        "customProperty": [ { "name": "checkedLayout", "value": "TabOn" },
                            { "name": "uncheckedLayout", "value": "TabOff" } ] },
      { "_class": "UIText", "_name": "title" } ] },
    { "_class": "UIWidgetsContainer", "_name": "list", "Y": 50, "Width": 100, "Height": 250,
      "customProperty": [ { "name": "spacing", "value": 4 }, { "name": "vertical", "value": true } ],
      "widgets": [
        { "_class": "UIImage", "_name": "a", "X": 7, "Y": 99, "Width": 100, "Height": 10 },
        { "_class": "UIImage", "_name": "b", "Width": 100, "Height": 20 },
        { "_class": "UIImage", "_name": "c", "Width": 100, "Height": 30 } ] },
    { "_class": "UIImageWithFiller", "_name": "badge", "Width": 60, "Height": 20, "widgets": [
      { "_class": "UIText", "_name": "filler", "X": 5, "Y": 2, "Width": 50, "Height": 16, "hAlign": "Right" } ] },
    { "_class": "UIImageWithFiller", "_name": "plain", "Width": 60, "Height": 20 } ] } ] })";

class LayoutWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.AddDocumentText(S(Library)));
        UIManager::SetInstance(&manager);
    }
    void TearDown() override
    {
        UIManager::SetInstance(nullptr);
        WidgetDeletionManager::FlushAll();
    }

    UITestImages images;
    UIManager manager;
};

// Three widgets of widths 10, 20, 30 in a row with spacing 5.
std::unique_ptr<UIWidgetsContainer> MakeRow(std::vector<UIWidget*>& widgets)
{
    auto row = std::make_unique<UIWidgetsContainer>();
    row->SetSpacing(5.0f);
    for (float width : { 10.0f, 20.0f, 30.0f }) {
        auto* widget = new UIWidget();
        widget->SetRect(0.0f, 3.0f, width, 8.0f);
        row->AddItem(widget);
        widgets.push_back(widget);
    }
    return row;
}

std::vector<float> XsOf(const UIWidgetsContainer& row)
{
    std::vector<float> xs;
    for (int32_t i = 0; i < row.GetItemCount(); ++i)
        xs.push_back(row.GetItemAt(i)->GetX());
    return xs;
}

}

TEST(UIWidgetsContainer, PlacesItemsOneAfterAnotherKeepingTheOtherCoordinate)
{
    std::vector<UIWidget*> widgets;
    std::unique_ptr<UIWidgetsContainer> row = MakeRow(widgets);
    EXPECT_EQ(XsOf(*row), (std::vector<float> { 0.0f, 15.0f, 40.0f }));
    EXPECT_EQ(widgets[2]->GetY(), 3.0f);
    row->SetVertical(true);
    row->Arrange();
    EXPECT_EQ(widgets[1]->GetY(), 13.0f);
    EXPECT_EQ(widgets[2]->GetY(), 26.0f);
    EXPECT_EQ(widgets[2]->GetX(), 40.0f);
    row.reset();
    WidgetDeletionManager::FlushAll();
}

TEST(UIWidgetsContainer, RemoveItemDetachesClearsTheMaskAndRelaysOutWhenNeeded)
{
    struct Case {
        int removed;
        bool relayoutFlag;
        std::vector<float> xsAfter; // the first item was moved to 100 before removing
    };
    const Case cases[] = {
        { 0, false, { 0.0f, 25.0f } },   // later items move up
        { 1, false, { 0.0f, 15.0f } },   // not the last: laid out again
        { 2, false, { 100.0f, 15.0f } }, // the last: nothing moves
        { 2, true, { 0.0f, 15.0f } },    // the last, but the flag asks for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        std::vector<UIWidget*> widgets;
        std::unique_ptr<UIWidgetsContainer> row = MakeRow(widgets);
        row->SetRelayoutOnRemove(c.relayoutFlag);
        UIWidget mask;
        std::unique_ptr<UIWidget> removed(widgets[static_cast<size_t>(c.removed)]);
        const float width = removed->GetWidth();
        removed->SetHitMask(&mask);
        widgets[0]->SetPosition(100.0f, 3.0f);
        row->RemoveItem(removed.get());
        EXPECT_EQ(removed->GetParent(), nullptr);
        EXPECT_EQ(removed->GetHitMask(), nullptr);
        EXPECT_FALSE(row->Holds(removed.get()));
        EXPECT_EQ(row->GetChildCount(), 2);
        EXPECT_EQ(XsOf(*row), c.xsAfter);
        row.reset();
        // The removed widget is no longer the container's: it outlives the flush.
        WidgetDeletionManager::FlushAll();
        EXPECT_EQ(removed->GetWidth(), width);
    }
}

TEST(UIWidgetsContainer, RemovingAWidgetItDoesNotHoldChangesNothing)
{
    std::vector<UIWidget*> widgets;
    std::unique_ptr<UIWidgetsContainer> row = MakeRow(widgets);
    UIPanel elsewhere;
    auto* stranger = new UIWidget();
    UIWidget mask;
    stranger->SetHitMask(&mask);
    elsewhere.AddChild(stranger);
    widgets[0]->SetPosition(100.0f, 3.0f);
    row->RemoveItem(stranger);
    row->RemoveItem(nullptr);
    EXPECT_EQ(stranger->GetParent(), &elsewhere);
    EXPECT_EQ(stranger->GetHitMask(), &mask);
    EXPECT_EQ(row->GetItemCount(), 3);
    EXPECT_EQ(XsOf(*row), (std::vector<float> { 100.0f, 15.0f, 40.0f }));
    row.reset();
    WidgetDeletionManager::FlushAll();
}

TEST(UIWidgetsContainer, AWidgetDeletedOutrightLeavesItsItem)
{
    std::vector<UIWidget*> widgets;
    std::unique_ptr<UIWidgetsContainer> row = MakeRow(widgets);
    delete widgets[1];
    EXPECT_EQ(row->GetItemCount(), 2);
    EXPECT_EQ(XsOf(*row), (std::vector<float> { 0.0f, 15.0f }));
    row.reset();
    WidgetDeletionManager::FlushAll();
}

TEST_F(LayoutWidgets, ContainerFromALayoutStacksItsChildrenAndFollowsDeferredDeletion)
{
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Shop"));
    ASSERT_NE(layout, nullptr);
    auto* list = layout->FindChild<UIWidgetsContainer>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsVertical());
    EXPECT_EQ(list->GetSpacing(), 4.0f);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemAt(0)->GetY(), 0.0f);
    EXPECT_EQ(list->GetItemAt(0)->GetX(), 7.0f);
    EXPECT_EQ(list->GetItemAt(1)->GetY(), 14.0f);
    EXPECT_EQ(list->GetItemAt(2)->GetY(), 38.0f);
    UIWidget* first = list->FindChild<UIWidget>("a");
    ASSERT_EQ(first, list->GetItemAt(0));
    WidgetDeletionManager::ScheduleDelete(first);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemAt(0)->GetName(), S("b"));
    EXPECT_EQ(list->GetItemAt(0)->GetY(), 0.0f);
    EXPECT_EQ(list->GetItemAt(1)->GetY(), 24.0f);
    EXPECT_EQ(list->FindChild<UIWidget>("a"), nullptr);
}

TEST_F(LayoutWidgets, TabPanelSelectsByNameAndReportsOnlyChanges)
{
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Shop"));
    ASSERT_NE(layout, nullptr);
    auto* tabs = layout->FindChild<UILayoutBasedTabPanel>("tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetTabCount(), 2);
    UILayoutBasedTab* coins = tabs->FindTab(S("coins"));
    UILayoutBasedTab* gems = tabs->FindTab(S("gems"));
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(tabs->GetSelectedTab(), nullptr);
    // Unselected tabs show their unchecked layout at its size.
    EXPECT_EQ(gems->GetWidth(), 80.0f);
    ASSERT_NE(gems->GetCheckedLayout(), nullptr);
    EXPECT_FALSE(gems->GetCheckedLayout()->IsVisible());
    EXPECT_TRUE(gems->GetUncheckedLayout()->IsVisible());

    std::vector<std::string> reported;
    tabs->onTabChanged = [&](UILayoutBasedTab* tab) { reported.push_back(tab->GetName().c_str()); };
    tabs->SelectTab(S("gems"));
    tabs->SelectTab(S("gems"));
    tabs->SelectTab(S("title"));
    tabs->SelectTab(S("nothing"));
    EXPECT_EQ(reported, (std::vector<std::string> { "gems" }));
    EXPECT_EQ(tabs->GetSelectedTab(), gems);
    EXPECT_TRUE(gems->IsSelected());
    EXPECT_TRUE(gems->GetCheckedLayout()->IsVisible());
    EXPECT_FALSE(gems->GetUncheckedLayout()->IsVisible());

    // A primary click selects; another button does not.
    coins->OnPointerDown(1.0f, 1.0f, 2);
    coins->OnPointerUp(1.0f, 1.0f, 2);
    EXPECT_EQ(tabs->GetSelectedTab(), gems);
    coins->OnPointerDown(1.0f, 1.0f, 1);
    coins->OnPointerUp(1.0f, 1.0f, 1);
    EXPECT_EQ(reported, (std::vector<std::string> { "gems", "coins" }));
    EXPECT_TRUE(coins->IsSelected());
    EXPECT_FALSE(gems->IsSelected());
    EXPECT_FALSE(gems->GetCheckedLayout()->IsVisible());
}

TEST_F(LayoutWidgets, TabsAddedInCodeNeedBothLayoutsAndLeaveWithTheirSelection)
{
    UILayoutBasedTabPanel panel;
    EXPECT_EQ(panel.AddTab(S("a"), S(""), S("TabOff")), nullptr);
    EXPECT_EQ(panel.AddTab(S("b"), S("TabOn"), S("")), nullptr);
    EXPECT_EQ(panel.GetChildCount(), 0);
    UILayoutBasedTab* tab = panel.AddTab(S("c"), S("TabOn"), S("TabOff"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetName(), S("c"));
    EXPECT_EQ(tab->GetHeight(), 25.0f);
    EXPECT_EQ(tab->GetCheckedLayout()->GetHeight(), 25.0f);
    int calls = 0;
    panel.onTabChanged = [&](UILayoutBasedTab*) { ++calls; };
    panel.SelectTab(S("c"));
    EXPECT_EQ(calls, 1);
    WidgetDeletionManager::ScheduleDelete(tab);
    EXPECT_EQ(panel.GetTabCount(), 0);
    EXPECT_EQ(panel.GetSelectedTab(), nullptr);
    panel.SelectTab(S("c"));
    EXPECT_EQ(calls, 1);
}

TEST_F(LayoutWidgets, FillerShowsTheTextInTheLayoutsFillerOrInACentredOne)
{
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Shop"));
    ASSERT_NE(layout, nullptr);
    auto* badge = layout->FindChild<UIImageWithFiller>("badge");
    ASSERT_NE(badge, nullptr);
    UIText* given = badge->GetFiller();
    ASSERT_NE(given, nullptr);
    badge->SetText(StringT<char16_t>(u"x12"));
    EXPECT_EQ(badge->GetFiller(), given);
    EXPECT_EQ(given->GetText(), StringT<char16_t>(u"x12"));
    EXPECT_EQ(given->GetRect().x, 5.0f);
    EXPECT_EQ(given->GetAlignment(), 2);

    auto* plain = layout->FindChild<UIImageWithFiller>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFiller(), nullptr);
    EXPECT_EQ(plain->GetText(), StringT<char16_t>());
    plain->SetText(StringT<char16_t>(u"NEW"));
    UIText* made = plain->GetFiller();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), plain);
    EXPECT_EQ(made->GetAlignment(), 15);
    EXPECT_EQ(made->GetRect().width, 60.0f);
    plain->SetSize(80.0f, 30.0f);
    EXPECT_EQ(made->GetRect().width, 80.0f);
    EXPECT_EQ(made->GetRect().height, 30.0f);
    plain->SetText(StringT<char16_t>(u"again"));
    EXPECT_EQ(plain->GetFiller(), made);
    EXPECT_EQ(plain->GetText(), StringT<char16_t>(u"again"));
}

TEST(UIImageWithFiller, ALaterFillerChildReplacesTheOneItMade)
{
    UIImageWithFiller image;
    image.SetSize(40.0f, 10.0f);
    image.SetText(StringT<char16_t>(u"a"));
    ASSERT_EQ(image.GetChildCount(), 1);
    auto given = std::make_unique<UIText>();
    given->SetName(S("filler"));
    image.AddChild(given.get());
    EXPECT_EQ(image.GetFiller(), given.get());
    EXPECT_EQ(image.GetChildCount(), 1);
    image.SetText(StringT<char16_t>(u"b"));
    EXPECT_EQ(given->GetText(), StringT<char16_t>(u"b"));
    // A filler that dies is forgotten; the next text makes a new one.
    given.reset();
    EXPECT_EQ(image.GetFiller(), nullptr);
    image.SetText(StringT<char16_t>(u"c"));
    ASSERT_NE(image.GetFiller(), nullptr);
    EXPECT_EQ(image.GetText(), StringT<char16_t>(u"c"));
}

TEST(UILayoutLoader, RegistersTheLayoutWidgetClasses)
{
    UILayoutLoader loader;
    for (const char* name : { "UIWidgetsContainer", "UILayoutBasedTabPanel", "UILayoutBasedTab", "UIImageWithFiller" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(UILayoutLoader::IsClassRegistered(S(name)));
        std::unique_ptr<UIWidget> widget = loader.CreateLayoutWidget(S(name));
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->GetMetainfo()->name, name);
    }
}
