#include "engine/core/Metainfo.h"
#include "engine/resources/tests/SizedBitmaps.h"
#include "engine/ui/UIAnimatedProgressBar.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICustomLayoutSelector.h"
#include "engine/ui/UIImageWithFiller.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutAnimationManager.h"
#include "engine/ui/UILayoutBasedProgressBar.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIMultistagePanel.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/tests/UITestImages.h"
#include "game/economy/UIBaseProductsPack.h"
#include "game/economy/UITallyWidget.h"
#include "game/economy/tests/ProductLineTestKit.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::ProductPictures;
using Kest::Testing::UITestImages;

namespace {

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

StringT<char16_t> W(const char16_t* text)
{
    return StringT<char16_t>(text);
}

// The main layout carries every part; its "Selector" shows "TallySmall" (a
// cost image with filler) or "TallyBig" (a products cost widget). Progress
// widgets sit at the top level and inside a panel.
const char* const Library = R"({ "layouts": [
  { "_name": "Tally", "Width": 120, "Height": 80, "widgets": [
    { "_class": "UIImage", "_name": "back", "Width": 120, "Height": 80 },
    { "_class": "UIButton", "_name": "button", "Width": 120, "Height": 80, "IsVisibleForMouse": true, "Text": "Tally.Caption" },
    { "_class": "UIImage", "_name": "notif", "Width": 10, "Height": 10 },
    { "_class": "UIImage", "_name": "badge", "Width": 10, "Height": 10 },
    { "_class": "UIImage", "_name": "imageCheck", "Width": 10, "Height": 10 },
    { "_class": "UIText", "_name": "description", "Width": 100, "Height": 20 },
    { "_class": "UIImageWithFiller", "_name": "cost", "Width": 40, "Height": 20 },
    { "_class": "UIBaseProductsPack", "_name": "wgtProducts" },
    { "_class": "UIAnimatedProgressBar", "_name": "bar" },
    { "_class": "UIPanel", "_name": "progressPanel", "widgets": [
      { "_class": "UILayoutBasedProgressBar", "_name": "line" },
      { "_class": "UIMultistagePanel", "_name": "stages" } ] },
    { "_class": "UICustomLayoutSelector", "_name": "Selector", "Width": 60, "Height": 30,
      "customProperty": [ { "name": "small", "value": "TallySmall" }, { "name": "big", "value": "TallyBig" } ] } ],
    "animations": { "Appear": { "widgets": { "button": "tally/main/pop" } } } },
  { "_name": "TallySmall", "Width": 50, "Height": 20, "widgets": [
    { "_class": "UIButton", "_name": "button", "Width": 50, "Height": 20, "IsVisibleForMouse": true },
    { "_class": "UIImageWithFiller", "_name": "cost", "Width": 40, "Height": 20 },
    { "_class": "UIAnimatedProgressBar", "_name": "bar" } ],
    "animations": { "Appear": { "widgets": { "button": "tally/main/pop" } } } },
  { "_name": "TallyBig", "Width": 90, "Height": 40, "widgets": [
    { "_class": "UIButton", "_name": "button", "Width": 90, "Height": 40, "IsVisibleForMouse": true },
    { "_class": "UIBaseProductsPack", "_name": "wgtCost" },
    { "_class": "UIBaseProductsPack", "_name": "wgtProducts" },
    { "_class": "UIImageWithFiller", "_name": "cost", "Width": 40, "Height": 20 },
    { "_class": "UIAnimatedProgressBar", "_name": "bar" } ] },
  { "_name": "Bar", "Width": 50, "Height": 10, "widgets": [
    { "_class": "UILayoutBasedProgressBar", "_name": "progress" },
    { "_class": "UIText", "_name": "txtDescription" } ] },
  { "_name": "Stages", "Width": 50, "Height": 10 },
  { "_name": "Plain", "Width": 30, "Height": 30, "widgets": [
    { "_class": "UIButton", "_name": "other", "Width": 30, "Height": 30 } ] },
  { "_name": "WrongButton", "Width": 30, "Height": 30, "widgets": [
    { "_class": "UIImage", "_name": "button", "Width": 30, "Height": 30 },
    { "_class": "UIButton", "_name": "other", "Width": 30, "Height": 30 } ] } ] })";

void RegisterTallyParts()
{
    UILayoutLoader::RegisterClass(S("UICustomLayoutSelector"), [] { return std::make_unique<UICustomLayoutSelector>(); });
    UILayoutLoader::RegisterClass(S("UIBaseProductsPack"), [] { return std::make_unique<UIBaseProductsPack>(); });
    UILayoutLoader::RegisterClass(S("UIAnimatedProgressBar"), [] { return std::make_unique<UIAnimatedProgressBar>(S("Bar")); });
    UILayoutLoader::RegisterClass(S("UILayoutBasedProgressBar"), [] { return std::make_unique<UILayoutBasedProgressBar>(); });
    UILayoutLoader::RegisterClass(S("UIMultistagePanel"), [] { return std::make_unique<UIMultistagePanel>(S("Stages")); });
}

class Tally : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTallyParts();
        ASSERT_TRUE(manager.AddDocumentText(S(Library)));
        UIManager::SetInstance(&manager);
    }
    void TearDown() override
    {
        UIManager::SetInstance(nullptr);
        WidgetDeletionManager::FlushAll();
    }

    template<class T>
    static T* Part(UILayout* layout, const char* name)
    {
        return layout ? layout->FindChild<T>(name) : nullptr;
    }
    static StringT<char16_t> BarText(UIAnimatedProgressBar* bar)
    {
        return bar->GetLayout()->FindChild<UIText>("txtDescription")->GetDisplayedText();
    }

    UITestImages images;
    UIManager manager;
};

}

TEST_F(Tally, BaseRoutesClicksOnItsButtonOnceTheOwnerSetsACallable)
{
    UITallyWidgetBase tally(S("Tally"));
    EXPECT_EQ(tally.GetOrientation(), 4);
    UIButton* button = Part<UIButton>(tally.GetLayout(), "button");
    ASSERT_NE(button, nullptr);
    button->Click();  // nothing to call yet
    int clicks = 0;
    tally.SetOnClick([&clicks] { ++clicks; });
    button->Click();
    button->Click();
    EXPECT_EQ(clicks, 2);
    tally.SetOrientation(1);
    EXPECT_EQ(tally.GetOrientation(), 1);
}

TEST_F(Tally, BaseLeavesClicksUnroutedWithoutAButtonNamedButton)
{
    for (const char* layout : { "Plain", "WrongButton" }) {
        SCOPED_TRACE(layout);
        UITallyWidgetBase tally(S(layout));
        int clicks = 0;
        tally.SetOnClick([&clicks] { ++clicks; });
        UIButton* other = Part<UIButton>(tally.GetLayout(), "other");
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(other->onClick);
        other->Click();
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(Tally, KindsChainToTheLayoutBasedWidget)
{
    UITallyWidget tally(S("Plain"));
    const Metainfo* record = tally.GetMetainfo();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "UITallyWidget");
    ASSERT_NE(record->parent, nullptr);
    EXPECT_STREQ(record->parent->name, "UITallyWidgetBase");
    EXPECT_EQ(record->parent->parent, UILayoutBasedWidget::StaticMetainfo());
    EXPECT_FALSE(tally.IsHitTestable());
}

TEST_F(Tally, SimplePartsFollowTheirSetters)
{
    images.MakeImage("Tally/back", 12, 8);
    images.MakeImage("Tally/check", 6, 6);
    images.Mount();
    UITallyWidget tally(S("Tally"));
    UILayout* layout = tally.GetLayout();
    struct Case {
        const char* part;
        void (UITallyWidget::*setter)(bool);
    };
    for (const Case& c : { Case { "notif", &UITallyWidget::SetNotificationVisible },
                           Case { "badge", &UITallyWidget::SetBadgeVisible },
                           Case { "imageCheck", &UITallyWidget::SetCheckVisible } }) {
        SCOPED_TRACE(c.part);
        UIWidget* part = Part<UIWidget>(layout, c.part);
        (tally.*c.setter)(false);
        EXPECT_FALSE(part->IsVisible());
        (tally.*c.setter)(true);
        EXPECT_TRUE(part->IsVisible());
    }

    tally.SetDescription(W(u"Ready"));
    EXPECT_EQ(Part<UIText>(layout, "description")->GetDisplayedText(), W(u"Ready"));

    auto* back = Part<UIWidgetImage>(layout, "back");
    tally.SetBackImage(S("Tally/back"));
    EXPECT_EQ(back->GetImage().GetWidth(), 12.0f);
    tally.SetBackImage(S(""));  // an empty path keeps the picture
    EXPECT_EQ(back->GetImage().GetWidth(), 12.0f);

    auto* check = Part<UIWidgetImage>(layout, "imageCheck");
    tally.SetCheckImagePath(S("Tally/check"));
    EXPECT_EQ(check->GetImage().GetWidth(), 6.0f);
    tally.SetCheckImage(Image {});
    EXPECT_EQ(check->GetImage().GetWidth(), 6.0f);
    Testing::SizedBitmaps bitmaps;
    tally.SetCheckImage(bitmaps.Make(9, 4));
    EXPECT_EQ(check->GetImage().GetWidth(), 9.0f);
}

TEST_F(Tally, ATallyWithoutALayoutIgnoresEverything)
{
    LogRecorder log;
    UITallyWidget tally(S("NoSuchLayout"));
    EXPECT_EQ(tally.GetLayout(), nullptr);
    tally.SetCaption(W(u"x"));
    tally.SetNotificationVisible(false);
    tally.SetBadgeVisible(false);
    tally.SetCheckVisible(false);
    tally.SetCost(Product(ProductType(), 5));
    tally.SetProducts(ProductsPack());
    tally.UseSmallVariant();
    tally.UseBigVariant();
    tally.PlayAppear();
    tally.SetBackImage(S("a"));
    tally.SetCheckImagePath(S("a"));
    tally.SetDescription(W(u"x"));
    tally.SetProgress(1, 2, 3, 4);
    tally.SetProgressVisible(false);
    EXPECT_EQ(tally.GetVariantLayout(), nullptr);
    EXPECT_TRUE(tally.GetVariantName().IsEmpty());
}

TEST_F(Tally, ProgressShowsRatioAndTextOnEveryProgressWidgetOfTheMainLayout)
{
    UITallyWidget tally(S("Tally"));
    UILayout* layout = tally.GetLayout();
    auto* bar = Part<UIAnimatedProgressBar>(layout, "bar");
    auto* line = Part<UILayoutBasedProgressBar>(layout, "line");
    auto* stages = Part<UIMultistagePanel>(layout, "stages");
    ASSERT_TRUE(bar && line && stages);

    tally.SetProgress(3, 10, 1, 2);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.3f);
    EXPECT_EQ(BarText(bar), W(u"3/10"));
    EXPECT_FLOAT_EQ(bar->GetLayout()->FindChild<UILayoutBasedProgressBar>("progress")->GetProgress(), 0.3f);
    EXPECT_TRUE(line->IsVisible());
    EXPECT_FLOAT_EQ(line->GetProgress(), 0.3f);
    EXPECT_TRUE(stages->IsVisible());
    EXPECT_EQ(stages->GetStages().completed, 3);
    EXPECT_EQ(stages->GetStages().total, 10);
    EXPECT_EQ(stages->GetStages().progress, 1);
    EXPECT_EQ(stages->GetStages().maximum, 2);

    // The same four values again change nothing.
    bar->SetValue(0.9f);
    line->SetProgress(0.9f);
    tally.SetProgress(3, 10, 1, 2);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.9f);
    EXPECT_FLOAT_EQ(line->GetProgress(), 0.9f);

    // An overfull tally: the animated bar clamps, the text shows the truth.
    tally.SetProgress(12, 10, 1, 2);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(line->GetProgress(), 1.2f);
    EXPECT_EQ(BarText(bar), W(u"12/10"));

    tally.SetProgress(3, 0, 0, 0);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(line->IsVisible());
    EXPECT_FALSE(stages->IsVisible());
    EXPECT_FLOAT_EQ(line->GetProgress(), 0.0f);
}

TEST_F(Tally, HidingProgressActsOnlyOnAChange)
{
    UITallyWidget tally(S("Tally"));
    auto* line = Part<UILayoutBasedProgressBar>(tally.GetLayout(), "line");
    tally.SetProgress(1, 4, 0, 0);
    tally.SetProgressVisible(false);
    EXPECT_FALSE(line->IsVisible());
    line->SetVisible(true);
    tally.SetProgressVisible(false);  // unchanged: nothing is redone
    EXPECT_TRUE(line->IsVisible());
    tally.SetProgressVisible(true);
    EXPECT_TRUE(line->IsVisible());
    EXPECT_FLOAT_EQ(line->GetProgress(), 0.25f);
}

TEST_F(Tally, VariantsAreSelectedOnceAndRefreshOnlyTheNewVariant)
{
    ProductPictures pictures;
    const ProductType coin = ProductPictures::Register("TallyCoin");
    ProductImages::SetSmallImage(coin, pictures.Make(26, 20));

    UITallyWidget tally(S("Tally"));
    UILayout* layout = tally.GetLayout();
    tally.SetCost(Product(coin, 150));
    tally.SetProgress(2, 8, 0, 0);

    tally.UseBigVariant();
    UILayout* big = tally.GetVariantLayout();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetLayoutName(), S("TallyBig"));
    EXPECT_EQ(tally.GetVariantName(), S("big"));
    EXPECT_EQ(big->GetParent(), Part<UICustomLayoutSelector>(layout, "Selector"));
    // "wgtCost" wins over the "cost" image of the same layout.
    auto* bigCost = Part<UIBaseProductsPack>(big, "wgtCost");
    EXPECT_EQ(bigCost->GetProducts().GetCount(), 1);
    EXPECT_EQ(bigCost->GetProducts().GetAmount(coin), 150);
    EXPECT_TRUE(Part<UIImageWithFiller>(big, "cost")->GetText().IsEmpty());
    auto* bigBar = Part<UIAnimatedProgressBar>(big, "bar");
    EXPECT_FLOAT_EQ(bigBar->GetValue(), 0.25f);

    // Selecting the shown variant again does not touch it.
    bigBar->SetValue(0.75f);
    tally.UseBigVariant();
    EXPECT_EQ(tally.GetVariantLayout(), big);
    EXPECT_FLOAT_EQ(bigBar->GetValue(), 0.75f);

    auto* mainBar = Part<UIAnimatedProgressBar>(layout, "bar");
    mainBar->SetValue(0.5f);
    auto* mainCost = Part<UIImageWithFiller>(layout, "cost");
    mainCost->SetText(W(u"old"));
    tally.UseSmallVariant();
    UILayout* small = tally.GetVariantLayout();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetLayoutName(), S("TallySmall"));
    EXPECT_EQ(Part<UIImageWithFiller>(small, "cost")->GetText(), W(u"150"));
    EXPECT_FLOAT_EQ(Part<UIAnimatedProgressBar>(small, "bar")->GetValue(), 0.25f);
    EXPECT_EQ(BarText(Part<UIAnimatedProgressBar>(small, "bar")), W(u"2/8"));
    // The main layout is left alone.
    EXPECT_FLOAT_EQ(mainBar->GetValue(), 0.5f);
    EXPECT_EQ(mainCost->GetText(), W(u"old"));
}

TEST_F(Tally, AVariantTheSelectorCannotShowKeepsTheFormerName)
{
    UITallyWidget tally(S("Tally"));
    auto* selector = Part<UICustomLayoutSelector>(tally.GetLayout(), "Selector");
    selector->SetLayoutName(S("big"), S("NoSuchLayout"));
    tally.UseSmallVariant();
    ASSERT_NE(tally.GetVariantLayout(), nullptr);
    tally.UseBigVariant();
    EXPECT_EQ(tally.GetVariantLayout(), nullptr);
    EXPECT_EQ(tally.GetVariantName(), S("small"));
    // Still "small" by name, so asking for it again does nothing.
    tally.UseSmallVariant();
    EXPECT_EQ(tally.GetVariantLayout(), nullptr);
}

TEST_F(Tally, CaptionAndClicksFollowTheShownVariant)
{
    UITallyWidget tally(S("Tally"));
    int clicks = 0;
    tally.SetOnClick([&clicks] { ++clicks; });
    UIButton* mainButton = Part<UIButton>(tally.GetLayout(), "button");

    tally.SetCaption(W(u"Collect"));
    EXPECT_EQ(mainButton->GetDisplayedCaption(), W(u"Collect"));

    tally.UseSmallVariant();
    UIButton* smallButton = Part<UIButton>(tally.GetVariantLayout(), "button");
    ASSERT_NE(smallButton, nullptr);
    EXPECT_EQ(smallButton->GetDisplayedCaption(), W(u"Collect"));
    smallButton->Click();
    EXPECT_EQ(clicks, 1);

    // An empty caption leaves the texts but still routes the clicks.
    tally.SetCaption(W(u""));
    tally.UseBigVariant();
    UIButton* bigButton = Part<UIButton>(tally.GetVariantLayout(), "button");
    EXPECT_TRUE(bigButton->GetCaptionText().IsEmpty());
    EXPECT_EQ(mainButton->GetDisplayedCaption(), W(u"Collect"));
    bigButton->Click();
    mainButton->Click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Tally, CostShowsTheSmallPictureOrElsePackPictureOne)
{
    ProductPictures pictures;
    const ProductType coin = ProductPictures::Register("TallyCostCoin");
    const ProductType chest = ProductPictures::Register("TallyCostChest");
    ProductImages::SetSmallImage(coin, pictures.Make(26, 20));
    ProductImages::Set(177621, chest, pictures.Make(30, 30));  // pack picture 0
    ProductImages::Set(177622, chest, pictures.Make(44, 40));  // pack picture 1
    struct Case {
        ProductType type;
        int64_t amount;
        const char16_t* text;
        float imageWidth;
    };
    const Case cases[] = {
        { coin, 150, u"150", 26 },
        { chest, 3, u"3", 44 },
        { coin, 0x100000007LL, u"7", 26 },  // only the low 32 bits are shown
    };
    UITallyWidget tally(S("Tally"));
    auto* cost = Part<UIImageWithFiller>(tally.GetLayout(), "cost");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageWidth);
        tally.SetCost(Product(c.type, c.amount));
        EXPECT_EQ(cost->GetText(), W(c.text));
        EXPECT_EQ(cost->GetImage().GetWidth(), c.imageWidth);
        EXPECT_EQ(tally.GetCost().GetAmount(), c.amount);
    }
}

TEST_F(Tally, ProductsGoToTheMainLayoutAndRefreshTheVariantCost)
{
    ProductPictures pictures;
    const ProductType coin = ProductPictures::Register("TallyPackCoin");
    const ProductType wood = ProductPictures::Register("TallyPackWood");
    UITallyWidget tally(S("Tally"));
    tally.SetCost(Product(coin, 40));
    tally.UseBigVariant();
    auto* bigCost = Part<UIBaseProductsPack>(tally.GetVariantLayout(), "wgtCost");
    bigCost->SetProducts(ProductsPack());

    ProductsPack products;
    products.Add(wood, 3);
    products.Add(coin, 5);
    tally.SetProducts(products);
    EXPECT_EQ(Part<UIBaseProductsPack>(tally.GetLayout(), "wgtProducts")->GetProducts(), products);
    EXPECT_EQ(Part<UIBaseProductsPack>(tally.GetVariantLayout(), "wgtProducts")->GetProducts().GetCount(), 0);
    EXPECT_EQ(bigCost->GetProducts().GetAmount(coin), 40);
    EXPECT_EQ(tally.GetProducts(), products);
}

TEST_F(Tally, AppearPlaysInTheVariantWhenOneIsShown)
{
    UITallyWidget tally(S("Tally"));
    tally.PlayAppear();
    UILayoutAnimationManager* mainAnimations = tally.GetLayout()->FindAnimationManager();
    ASSERT_NE(mainAnimations, nullptr);
    EXPECT_TRUE(mainAnimations->IsRunning(S("Appear")));
    mainAnimations->StopAll();

    tally.UseSmallVariant();
    tally.PlayAppear();
    UILayoutAnimationManager* smallAnimations = tally.GetVariantLayout()->FindAnimationManager();
    ASSERT_NE(smallAnimations, nullptr);
    EXPECT_TRUE(smallAnimations->IsRunning(S("Appear")));
    EXPECT_FALSE(mainAnimations->IsRunning(S("Appear")));

    // A variant without animations gets an empty manager; nothing plays.
    tally.UseBigVariant();
    tally.PlayAppear();
    ASSERT_NE(tally.GetVariantLayout()->FindAnimationManager(), nullptr);
    EXPECT_FALSE(tally.GetVariantLayout()->FindAnimationManager()->IsAnyRunning());
}
