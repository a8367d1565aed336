#include "engine/resources/tests/SizedBitmaps.h"
#include "game/level/ProductImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kest;

namespace {

class ProductImagesRegistry : public testing::Test {
protected:
    ~ProductImagesRegistry() override { ProductImages::Clear(); }

    Image Make(int32_t width, int32_t height) { return m_bitmaps.Make(width, height); }

    const ProductType gem { ProductType::IdOfName("RegistryTestGem") };
    const ProductType wood { ProductType::IdOfName("RegistryTestWood") };

private:
    Testing::SizedBitmaps m_bitmaps;
};

}

TEST_F(ProductImagesRegistry, UnknownTypesAndKindsGiveTheSharedEmptyImage)
{
    EXPECT_EQ(&ProductImages::GetImage(gem), &Image::Empty());
    EXPECT_EQ(&ProductImages::GetSmallImage(Product(gem, 3)), &Image::Empty());
    ProductImages::SetSmallImage(gem, Make(26, 26));
    EXPECT_TRUE(ProductImages::GetImage(gem).IsEmpty());  // another kind
    EXPECT_TRUE(ProductImages::GetSmallImage(wood).IsEmpty());  // another type
    EXPECT_TRUE(ProductImages::Get(12345, gem).IsEmpty());  // a kind nobody fills
}

TEST_F(ProductImagesRegistry, KindsAreKeptApartAndASecondImageReplacesTheFirst)
{
    const Image small = Make(26, 20);
    const Image main = Make(90, 60);
    ProductImages::SetSmallImage(gem, small);
    ProductImages::SetImage(gem, main);
    EXPECT_EQ(ProductImages::GetSmallImage(gem), small);
    EXPECT_EQ(ProductImages::GetSmallImage(Product(gem, 1)), small);
    EXPECT_EQ(ProductImages::GetImage(gem), main);
    EXPECT_EQ(ProductImages::GetSmallImage(gem).GetFullWidth(), 26.0f);

    const Image other = Make(30, 30);
    ProductImages::SetImage(gem, other);
    EXPECT_EQ(ProductImages::GetImage(gem), other);
    EXPECT_EQ(ProductImages::GetCount(), 2);
}

TEST_F(ProductImagesRegistry, AnEmptyImageChangesNothingAndClearForgetsAll)
{
    const Image small = Make(26, 20);
    ProductImages::SetSmallImage(gem, small);
    ProductImages::SetSmallImage(gem, Image {});
    ProductImages::SetImage(wood, Image {});
    EXPECT_EQ(ProductImages::GetSmallImage(gem), small);
    EXPECT_EQ(ProductImages::GetCount(), 1);
    ProductImages::Clear();
    EXPECT_EQ(ProductImages::GetCount(), 0);
    EXPECT_TRUE(ProductImages::GetSmallImage(gem).IsEmpty());
}
