#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kest {
namespace {

TEST(ImageValue, MovingReleasesTheTargetsBitmapAndKeepsTheSourcesAlive)
{
    auto kept = std::make_unique<Bitmap>();
    kept->SetSize(10, 20);
    auto replaced = std::make_unique<Bitmap>();
    std::weak_ptr<BitmapReference> keptRef = kept->GetReference();
    std::weak_ptr<BitmapReference> replacedRef = replaced->GetReference();

    Image source = Image::FromBitmap(kept.get());
    Image target = Image::FromBitmap(replaced.get());
    kept.reset();     // the image now holds the only share of its reference
    replaced.reset();
    ASSERT_EQ(keptRef.use_count(), 1);
    ASSERT_EQ(replacedRef.use_count(), 1);

    target = std::move(source);
    EXPECT_TRUE(replacedRef.expired());
    EXPECT_EQ(keptRef.use_count(), 1);
    EXPECT_EQ(target.GetBitmapRef(), keptRef.lock());
    // The source keeps its plain data but no reference.
    EXPECT_EQ(source.GetBitmapRef(), nullptr);
    EXPECT_EQ(source.GetSourceRect(), (RectI { 0, 0, 10, 20 }));
    EXPECT_EQ(target.GetFullHeight(), 20.0f);
}

TEST(ImageValue, MovingOntoItselfKeepsTheReference)
{
    Bitmap bitmap;
    Image image = Image::FromBitmap(&bitmap);
    Image& alias = image;
    image = std::move(alias);
    EXPECT_EQ(image.GetBitmapRef(), bitmap.GetReference());
    EXPECT_FALSE(image.IsEmpty());
}

TEST(ImageValue, TheEmptyImageIsSharedAndAllZero)
{
    const Image& empty = Image::Empty();
    EXPECT_EQ(&empty, &Image::Empty());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty, Image());
    EXPECT_EQ(empty.GetSourceRect(), RectI {});
    EXPECT_EQ(empty.GetWidth(), 0.0f);
    EXPECT_EQ(Image::FromBitmap(nullptr), empty);
}

TEST(ImageValue, AnImageTurnsEmptyWhenItsBitmapDies)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->SetScale(2.0f);
    bitmap->SetSize(8, 4);
    Image image = Image::FromBitmap(bitmap.get());
    EXPECT_EQ(image.GetWidth(), 4.0f); // logical units
    EXPECT_FALSE(image.IsEmpty());
    bitmap.reset();
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetBitmapRef()->GetScale(), 1.0f);
    EXPECT_EQ(image.GetBitmapRef()->Lock().Get(), nullptr);
}

}
}
