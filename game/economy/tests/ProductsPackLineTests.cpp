#include "game/app/ProductsPack.h"
#include "game/economy/ProductsPackLine.h"
#include "game/economy/tests/ProductLineTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Kest;
using Kest::Testing::ProductPictures;

namespace {

// Line font: every character 6 wide.
class ProductsPackLine : public testing::Test {
protected:
    void SetUp() override
    {
        m_family = Testing::MakeMonospaceFamily();
        Resources::SharedBundle::Get().fontSize18 = m_family->GetFont(StringT<char>("Default"), 10);
        coin = ProductPictures::Register("LineTestCoin", "Coin");     // small icon 26 wide
        chest = ProductPictures::Register("LineTestChest", "Chest");  // main image 90 wide only
        wood = ProductPictures::Register("LineTestWood", "Wood");     // no picture
        nameless = ProductPictures::Register("LineTestNameless");     // no picture, no name
        ProductImages::SetSmallImage(coin, pictures.Make(26, 20));
        ProductImages::SetImage(coin, pictures.Make(120, 120));
        ProductImages::SetImage(chest, pictures.Make(90, 60));
    }

    ProductPictures pictures;
    ProductType coin;
    ProductType chest;
    ProductType wood;
    ProductType nameless;

private:
    std::shared_ptr<FontFamily> m_family;
};

ProductsPack Pack(std::initializer_list<Product> products)
{
    ProductsPack pack;
    for (const Product& product : products)
        pack.GetProducts().Add(product);  // as given: no merging
    return pack;
}

}

TEST_F(ProductsPackLine, MeasuresIconsNamesAndAmounts)
{
    struct Case {
        const char* what;
        ProductsPack pack;
        bool large;
        float width;
    };
    const Case cases[] = {
        { "empty pack", Pack({}), false, 0 },
        { "small icon: own width + 4 + amount", Pack({ { coin, 150 } }), false, 26 + 4 + 18 },
        { "small icon wins over large main image", Pack({ { coin, 150 } }), true, 26 + 4 + 18 },
        { "no picture: name, space and (x%i)", Pack({ { wood, 7 } }), false, 30 + 24 },
        { "main image unused without large icons", Pack({ { chest, 5 } }), false, 36 + 24 },
        { "main image at a third with large icons", Pack({ { chest, 5 } }), true, 30 + 4 + 6 },
        { "no picture with large icons", Pack({ { wood, 7 } }), true, 30 + 24 },
        { "no name: just the space", Pack({ { nameless, 1 } }), false, 6 + 24 },
        { "3 between entries, none after the last", Pack({ { coin, 150 }, { wood, 7 } }), false,
          48 + 3 + 54 },
        { "a type twice shows its total twice", Pack({ { coin, 5 }, { coin, 7 } }), false, 2 * (30 + 12) + 3 },
        { "low 32 bits of the amount", Pack({ { coin, 0x100000005LL } }), false, 30 + 6 },
        { "the total wraps instead of overflowing", Pack({ { coin, INT64_MAX }, { coin, 1 } }), false,
          2 * (30 + 6) + 3 },
        { "negative amount", Pack({ { coin, -12 } }), false, 30 + 18 },
        { "zero amount", Pack({ { coin, 0 } }), false, 30 + 6 },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MeasureProductsPackLine(c.pack, c.large), c.width) << c.what;
}

TEST_F(ProductsPackLine, WithoutTheLineFontOnlyPicturesCount)
{
    Resources::SharedBundle::Get().fontSize18.reset();
    EXPECT_FLOAT_EQ(MeasureProductsPackLine(Pack({ { coin, 150 } }), false), 30);
    EXPECT_FLOAT_EQ(MeasureProductsPackLine(Pack({ { coin, 150 }, { chest, 1 } }), true), 30 + 3 + 34);
    EXPECT_FLOAT_EQ(MeasureProductsPackLine(Pack({ { wood, 7 } }), false), 0);
}

TEST_F(ProductsPackLine, MeasuresTheUntrimmedIconWidth)
{
    // An atlas frame trimmed of its transparent border still takes its full width.
    const Image whole = pictures.Make(40, 20);
    const Image trimmed(whole.GetBitmapRef(), RectI { 0, 0, 20, 20 }, RectI { 3, 0, 26, 20 });
    ProductImages::SetSmallImage(wood, trimmed);
    EXPECT_FLOAT_EQ(MeasureProductsPackLine(Pack({ { wood, 150 } }), false), 26 + 4 + 18);
}
