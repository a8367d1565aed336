#include "engine/ui/tests/PricedButtonTest.h"
#include "game/economy/ProductButtonPrice.h"
#include "game/economy/tests/ProductLineTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Kest;
using Kest::Testing::ProductPictures;

namespace {

// The priced button with products to make prices of: a gem with a small and a
// main picture, a chest with a main picture only, and wood with none. The line
// font of product amounts is the button's default font.
class ButtonProductPrice : public Testing::PricedButtonTest {
protected:
    void SetUp() override
    {
        PricedButtonTest::SetUp();
        Resources::SharedBundle::Get().fontSize18 = fonts["Default"];
        gem = ProductPictures::Register("PriceTestGem", "Gem");
        chest = ProductPictures::Register("PriceTestChest", "Chest");
        wood = ProductPictures::Register("PriceTestWood", "Wood");
        ProductImages::SetSmallImage(gem, pictures.Make(26, 20));
        ProductImages::SetImage(gem, pictures.Make(120, 120));
        ProductImages::SetImage(chest, pictures.Make(90, 60));
    }

    ProductPictures pictures;
    ProductType gem;
    ProductType chest;
    ProductType wood;
};

}

TEST_F(ButtonProductPrice, CaptionIconAndAmountSitSideBySideAroundTheCentre)
{
    // Price line 26 + 4 + 18 = 48.
    ExpectCaptionIconAndAmountSideBySideAroundTheCentre(ProductButtonPrice::For(Product(gem, 150)));
}

TEST_F(ButtonProductPrice, AmountStyleFollowsTheButtonFontOrWarns)
{
    ExpectAmountStyleFollowsTheButtonFontOrWarns(ProductButtonPrice::For(Product(gem, 5)));
}

TEST_F(ButtonProductPrice, AnyTypeOrAmountIsShownAndTheMainImageStandsInForTheIcon)
{
    struct Case {
        const char* what;
        Product price;
        float iconX;  // NAN: no icon
        float iconSourceWidth;
        std::u16string amount;
    };
    const Case cases[] = {
        // Price line 26 + 4 + 6 = 36: x0 = trunc((200 - 18 - 36 - 5) / 2) = 70.
        { "amount 0 of a real type", Product(gem, 0), 70 + 23, 26, u"0" },
        // No small icon: the measure writes the name, "Chest (x2)" = 60, x0 = 58.
        { "main image when there is no small one", Product(chest, 2), 58 + 23, 90, u"2" },
        // No picture at all: "Wood (x7)" = 54, x0 = 61.
        { "no picture", Product(wood, 7), NAN, 0, u"7" },
        // None has neither picture nor name: " (x3)" = 30, x0 = 73.
        { "type None with an amount", Product(ProductType(), 3), NAN, 0, u"3" },
    };
    for (const Case& c : cases) {
        button.SetPrice(ProductButtonPrice::For(c.price));
        Draw();
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[1].text, c.amount) << c.what;
        if (std::isnan(c.iconX)) {
            EXPECT_TRUE(button.images.empty()) << c.what;
            EXPECT_EQ(texts[1].x, texts[0].x + 18 + 5 + 30) << c.what;
            continue;
        }
        ASSERT_EQ(button.images.size(), 1u) << c.what;
        EXPECT_EQ(button.images[0].rect, (RectF { c.iconX, 7, 26, 26 })) << c.what;
        EXPECT_EQ(button.images[0].sourceWidth, c.iconSourceWidth) << c.what;
        EXPECT_EQ(texts[0].x, c.iconX - 23) << c.what;
        EXPECT_EQ(texts[1].x, c.iconX + 30) << c.what;
    }
}

TEST_F(ButtonProductPrice, WithoutAPriceTheCaptionFillsTheButtonAsBefore)
{
    ExpectWithoutAPriceTheCaptionFillsTheButtonAsBefore([this] {
        button.SetPrice(ProductButtonPrice::For(Product(gem, 1)));
        button.SetPrice(ProductButtonPrice::For(Product()));  // the empty product is no price
    });
}

TEST_F(ButtonProductPrice, TextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon)
{
    // Without a default font the line font still measures the price 48 wide.
    ExpectTextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon(ProductButtonPrice::For(Product(gem, 150)));
}
