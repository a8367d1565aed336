#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/Image.h"
#include "engine/resources/SubTexture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace Kest;

namespace {

std::unique_ptr<Bitmap> MakeBitmap(int32_t width, int32_t height, float scale)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->SetSize(width, height);
    bitmap->SetScale(scale);
    bitmap->SetName("Images/test");
    return bitmap;
}

}

TEST(BitmapImage, ImagesTurnEmptyWhenTheBitmapDies)
{
    auto bitmap = MakeBitmap(10, 10, 2.0f);
    const Image image(bitmap->GetReference(), RectI { 1, 2, 3, 4 }, RectI { 0, 0, 3, 4 });
    const Image copy = image;
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(image.GetBitmapRef()->GetName(), "Images/test");
    EXPECT_EQ(image.GetBitmapRef()->GetWidth(), 10);
    bitmap.reset();
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(image.GetBitmapRef()->GetScale(), 1.0f);
    EXPECT_EQ(image.GetBitmapRef()->GetWidth(), 0);
    EXPECT_TRUE(image.GetBitmapRef()->GetName().IsEmpty());
    EXPECT_EQ(image.GetTextureRect(), (RectI { 1, 2, 3, 4 }));
    EXPECT_EQ(image.GetBitmapRef()->Lock().Get(), nullptr);
}

TEST(BitmapImage, ALockKeepsTheBitmapAliveUntilReleased)
{
    auto bitmap = MakeBitmap(10, 10, 1.0f);
    const std::shared_ptr<BitmapReference> reference = bitmap->GetReference();
    std::atomic<bool> destroyed { false };
    std::thread destroyer;
    {
        BitmapLock lock = reference->Lock();
        // The holder may take the lock again and read through it.
        EXPECT_EQ(reference->GetWidth(), 10);
        EXPECT_EQ(reference->Lock().Get(), bitmap.get());
        destroyer = std::thread([&] {
            bitmap.reset();
            destroyed = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(destroyed);
        EXPECT_NE(lock.Get(), nullptr);
    }
    destroyer.join();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(reference->IsEmpty());
}

TEST(BitmapImage, FromBitmapRectScalesToPixels)
{
    auto bitmap = MakeBitmap(64, 64, 2.0f);
    const Image image = Image::FromBitmapRect(bitmap.get(), 1, 2, 3, 4);
    EXPECT_EQ(image.GetSourceRect(), (RectI { 2, 4, 6, 8 }));
    EXPECT_EQ(image.GetFrameRect(), (RectI { 0, 0, 6, 8 }));
    EXPECT_EQ(image.GetWidth(), 3.0f);
    EXPECT_EQ(image.GetHeight(), 4.0f);
    EXPECT_TRUE(Image::FromBitmapRect(nullptr, 1, 2, 3, 4).IsEmpty());
    EXPECT_EQ(Image::FromBitmapRect(nullptr, 1, 2, 3, 4), Image());
}

TEST(BitmapImage, SubImageClipsToTheSource)
{
    auto bitmap = MakeBitmap(10, 10, 1.0f);
    const Image whole = Image::FromBitmap(bitmap.get());
    struct Case {
        float x, y, w, h;
        RectI source;
        int32_t frameX, frameY;
    };
    const Case cases[] = {
        { 5, 5, 10, 10, { 5, 5, 5, 5 }, 0, 0 },
        { -2, 0, 4, 4, { 0, 0, 2, 4 }, -2, 0 },
        { 20, 20, 2, 2, { 0, 0, 0, 0 }, 20, 20 },
    };
    for (const Case& c : cases) {
        const Image sub = whole.SubImage(c.x, c.y, c.w, c.h);
        EXPECT_EQ(sub.GetSourceRect(), c.source) << c.x << "," << c.y;
        EXPECT_EQ(sub.GetFrameRect().x, c.frameX) << c.x;
        EXPECT_EQ(sub.GetFrameRect().y, c.frameY) << c.y;
        EXPECT_EQ(sub.GetFrameRect().width, static_cast<int32_t>(c.w));
        EXPECT_EQ(sub.GetBitmapRef(), whole.GetBitmapRef());
    }
}

TEST(BitmapImage, SubImageOfAScaledImageWorksInPixels)
{
    auto bitmap = MakeBitmap(20, 20, 2.0f);
    const Image whole = Image::FromBitmap(bitmap.get());
    const Image sub = whole.SubImage(1, 1, 4, 4);
    EXPECT_EQ(sub.GetSourceRect(), (RectI { 2, 2, 8, 8 }));
    EXPECT_EQ(sub.GetWidth(), 4.0f);
    EXPECT_EQ(sub.GetOffsetX(), 0.0f);
}

TEST(BitmapImage, AttachReachesOnlyLiveBitmaps)
{
    auto bitmap = MakeBitmap(4, 4, 1.0f);
    const uint32_t id = bitmap->GetId();
    EXPECT_TRUE(Bitmap::IsAlive(id));
    std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
    Bitmap::AttachSubTexture(id, subTexture);
    EXPECT_EQ(bitmap->PeekSubTexture(), subTexture);
    bitmap.reset();
    EXPECT_FALSE(Bitmap::IsAlive(id));
    std::shared_ptr<SubTexture> late = SubTexture::Create();
    std::weak_ptr<SubTexture> watch = late;
    Bitmap::AttachSubTexture(id, std::move(late));
    EXPECT_TRUE(watch.expired());
}

TEST(BitmapImage, IdsAreUnique)
{
    Bitmap a;
    Bitmap b;
    EXPECT_NE(a.GetId(), b.GetId());
}

TEST(BitmapImage, ReleaseKeepsASubTextureSharedElsewhere)
{
    auto bitmap = MakeBitmap(4, 4, 1.0f);
    std::shared_ptr<SubTexture> held = SubTexture::Create();
    std::shared_ptr<SubTexture> cacheShare = held;
    std::shared_ptr<SubTexture> widgetShare = held;
    bitmap->SetSubTexture(held);
    held.reset();
    bitmap->ReleaseSubTexture(); // bitmap, cache and widget: three holders
    EXPECT_NE(bitmap->PeekSubTexture(), nullptr);
    widgetShare.reset();
    bitmap->Unload();
    EXPECT_EQ(bitmap->PeekSubTexture(), nullptr);
}

TEST(BitmapImage, AlphaFollowsThePixelFormat)
{
    struct Case {
        PixelFormat format;
        bool alpha;
    };
    const Case cases[] = {
        { PixelFormat::ARGB8888, true }, { PixelFormat::ARGB4444, true }, { PixelFormat::ARGB1555, true },
        { PixelFormat::A8, false },      { PixelFormat::RGB888, false },  { PixelFormat::None, false },
    };
    for (const Case& c : cases) {
        Bitmap bitmap;
        bitmap.SetFormat(c.format);
        EXPECT_EQ(bitmap.HasAlpha(), c.alpha) << static_cast<int>(c.format);
    }
}

TEST(BitmapImage, InvalidBitmapHasNoSubTexture)
{
    Bitmap bitmap;
    bitmap.SetName("Images/none");
    EXPECT_EQ(bitmap.GetSubTexture(), nullptr);
}

TEST(BitmapImage, MetainfoChainNamesTheBases)
{
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.IsKindOf(Material::StaticMetainfo()));
    EXPECT_TRUE(bitmap.IsKindOf(ResourceBase::StaticMetainfo()));
    EXPECT_STREQ(Bitmap::StaticMetainfo()->name, "Bitmap");
}
