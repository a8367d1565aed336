#include "engine/ui/GridScrollHelper.h"
#include "engine/ui/UITouchScrollController.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kest;

namespace {

// A vertical strip of 300-pixel pages and items of chosen heights.
class GridPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.OnScreenResized(800, 600);
        strip = std::make_unique<UITouchScrollController>();
        strip->SetSize(200, 300);
        manager.AddChild(strip.get());
    }

    void TearDown() override
    {
        helper.reset();
        strip.reset();
        items.clear();
        WidgetDeletionManager::FlushAll();
    }

    std::vector<Widget*> MakeItems(const std::vector<float>& heights)
    {
        std::vector<Widget*> made;
        for (float h : heights) {
            items.push_back(std::make_unique<Widget>());
            items.back()->SetRect(17, 5, 50, h);
            made.push_back(items.back().get());
        }
        return made;
    }

    // Each page's items as indexes into `made`, and checks the stacking.
    std::vector<std::vector<int>> Pages(const std::vector<Widget*>& made)
    {
        std::vector<std::vector<int>> pages;
        for (Widget* page : helper->GetPages()) {
            std::vector<int> onPage;
            float y = 0.0f;
            for (int i = 0; i < static_cast<int>(made.size()); ++i) {
                if (made[i]->GetParent() != page)
                    continue;
                onPage.push_back(i);
                EXPECT_FLOAT_EQ(made[i]->GetX(), 0.0f);
                EXPECT_FLOAT_EQ(made[i]->GetY(), y);
                EXPECT_EQ(helper->FindPage(made[i]), page);
                y += made[i]->GetHeight();
            }
            EXPECT_EQ(page->GetRect().width, 200.0f);
            EXPECT_EQ(page->GetRect().height, 300.0f);
            pages.push_back(onPage);
        }
        return pages;
    }

    WidgetManager manager { nullptr };
    std::vector<std::unique_ptr<Widget>> items;
    std::unique_ptr<UITouchScrollController> strip;
    std::unique_ptr<GridScrollHelper> helper;
};

}

TEST_F(GridPages, StartsANewPageWhenTheNextItemDoesNotFit)
{
    struct Case {
        std::vector<float> heights;
        std::vector<std::vector<int>> pages;
    };
    const Case cases[] = {
        { { 100, 150, 100, 50 }, { { 0, 1 }, { 2, 3 } } },
        { { 100, 150, 50 }, { { 0, 1, 2 } } },  // exactly full
        { { 400 }, { { 0 } } },                 // taller than a page: alone on it
        { { 50, 400, 10 }, { { 0 }, { 1 }, { 2 } } },
        { {}, {} },
    };
    for (const Case& c : cases) {
        helper = std::make_unique<GridScrollHelper>(strip.get(), PointF { 200, 300 });
        strip->SetHorizontal(false);
        const std::vector<Widget*> made = MakeItems(c.heights);
        helper->SetItems(made);
        EXPECT_EQ(Pages(made), c.pages);
        EXPECT_EQ(strip->GetItemCount(), static_cast<int32_t>(c.pages.size()));
        for (size_t i = 0; i < helper->GetPages().size(); ++i)
            EXPECT_EQ(strip->GetItem(static_cast<int32_t>(i)), helper->GetPages()[i]);
        helper.reset();
        // The pages are gone from the strip; the items survive, released.
        EXPECT_EQ(strip->GetItemCount(), 0);
        for (Widget* item : made)
            EXPECT_EQ(item->GetParent(), nullptr);
        WidgetDeletionManager::FlushAll();
    }
}

TEST_F(GridPages, RebuildsOnEveryChange)
{
    helper = std::make_unique<GridScrollHelper>(strip.get(), PointF { 200, 300 });
    const std::vector<Widget*> made = MakeItems({ 200, 200, 50 });
    helper->AddItem(made[0]);
    helper->AddItem(made[1]);
    EXPECT_EQ(helper->GetPages().size(), 2u);
    helper->AddItem(made[2]);
    EXPECT_EQ(Pages(made), (std::vector<std::vector<int>> { { 0 }, { 1, 2 } }));
    helper->RemoveItem(made[1]);
    EXPECT_EQ(Pages(made), (std::vector<std::vector<int>> { { 0, 2 } }));
    EXPECT_EQ(made[1]->GetParent(), nullptr);

    // Every occurrence goes.
    helper->SetItems({ made[2], made[0], made[2] });
    EXPECT_EQ(helper->GetItems().size(), 3u);
    helper->RemoveItem(made[2]);
    EXPECT_EQ(helper->GetItems(), (std::vector<Widget*> { made[0] }));
    EXPECT_EQ(helper->GetPages().size(), 1u);
}

TEST_F(GridPages, ScrollsToThePageOfAnItem)
{
    strip->SetHorizontal(true);
    strip->SetSize(200, 300);
    helper = std::make_unique<GridScrollHelper>(strip.get(), PointF { 200, 300 });
    const std::vector<Widget*> made = MakeItems({ 300, 300, 300 });
    helper->SetItems(made);
    ASSERT_EQ(helper->GetPages().size(), 3u);
    int completions = 0;
    helper->ScrollToItem(made[2], [&] { ++completions; });
    EXPECT_TRUE(strip->IsAnimating());
    EXPECT_FLOAT_EQ(strip->GetScrollTarget(), -400.0f);
    EXPECT_TRUE(strip->onScrollCompleted);
    strip->ScrollToItem(2, true);

    // Never added: nothing changes and the callable is dropped.
    Widget stranger;
    strip->onScrollCompleted = nullptr;
    helper->ScrollToItem(&stranger, [&] { ++completions; });
    EXPECT_FALSE(strip->onScrollCompleted);
    EXPECT_EQ(completions, 0);
}

TEST_F(GridPages, ForgetsEverythingWhenTheStripDies)
{
    helper = std::make_unique<GridScrollHelper>(strip.get(), PointF { 200, 300 });
    const std::vector<Widget*> made = MakeItems({ 100, 100 });
    helper->SetItems(made);
    // Pages left in a dying strip are its owner's to delete.
    const std::vector<Widget*> pages = helper->GetPages();
    strip.reset();
    WidgetDeletionManager::FlushAll();
    for (Widget* page : pages)
        delete page;
    EXPECT_EQ(helper->GetController(), nullptr);
    EXPECT_TRUE(helper->GetItems().empty());
    EXPECT_TRUE(helper->GetPages().empty());
    helper->AddItem(made[0]);  // list bookkeeping only
    EXPECT_EQ(helper->GetItems().size(), 1u);
    EXPECT_TRUE(helper->GetPages().empty());
    helper->ScrollToItem(made[0], nullptr);
}

TEST_F(GridPages, WithoutAStripOnlyTheListIsKept)
{
    GridScrollHelper loose(nullptr, PointF { 100, 100 });
    const std::vector<Widget*> made = MakeItems({ 10 });
    loose.AddItem(made[0]);
    EXPECT_EQ(loose.GetItems().size(), 1u);
    EXPECT_TRUE(loose.GetPages().empty());
    EXPECT_EQ(made[0]->GetParent(), nullptr);
}
