// The collecting set of what a widget subtree draws: bitmaps of images and
// page textures of fonts, each once, and touching them for the collection pass.

#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/Font.h"
#include "engine/resources/Image.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/tests/PagedFontFamily.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kest;
using Kest::Testing::MakePagedFontFamily;

namespace {

std::unique_ptr<Bitmap> MakeBitmap(const char* name)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->SetName(name);
    bitmap->SetSize(16, 8);
    return bitmap;
}

std::shared_ptr<Texture> MakePage(const char* name)
{
    return std::make_shared<Texture>(StringT<char>(name));
}

}

TEST(ResourceCollector, ImagesAddTheBitmapTheyDrawFromOnce)
{
    auto a = MakeBitmap("a");
    auto b = MakeBitmap("b");
    auto gone = MakeBitmap("gone");
    const Image goneImage = Image::FromBitmap(gone.get());
    gone.reset();

    ResourceCollector set;
    struct Case {
        const char* what;
        Image image;
        bool added;
    };
    const Case cases[] = {
        { "whole a", Image::FromBitmap(a.get()), true },
        { "whole a again", Image::FromBitmap(a.get()), false },
        { "part of a", Image::FromBitmapRect(a.get(), 2, 2, 4, 4), false }, // same bitmap
        { "b", Image::FromBitmap(b.get()), true },
        { "empty image", Image {}, false },
        { "image of a deleted bitmap", goneImage, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.Add(c.image), c.added) << c.what;

    EXPECT_EQ(set.Count(), 2u);
    ASSERT_EQ(set.GetBitmaps().size(), 2u);
    EXPECT_EQ(set.GetBitmaps()[0], a->GetReference()); // in the order first added
    EXPECT_EQ(set.GetBitmaps()[1], b->GetReference());
    EXPECT_TRUE(set.Contains(Image::FromBitmapRect(b.get(), 0, 0, 1, 1)));
    EXPECT_FALSE(set.Contains(Image {}));
    EXPECT_FALSE(set.Contains(goneImage));

    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_FALSE(set.Contains(Image::FromBitmap(a.get())));
    EXPECT_TRUE(set.Add(Image::FromBitmap(a.get())));
}

TEST(ResourceCollector, AFontAddsTheBoundPagesOfEveryStyleOfItsFamily)
{
    const auto glyphs = MakePage("Fonts/Paged_0");
    const auto outline = MakePage("Fonts/Paged_1");
    const auto shadow = MakePage("Fonts/Paged_2");
    const auto family = MakePagedFontFamily({
        { "plain", { glyphs } },
        { "outlined", { outline, glyphs } }, // a page shared by two styles counts once
        { "unbound", { nullptr } },          // a page that failed to load adds nothing
        { "shadowed", { shadow, glyphs } },
    });
    const std::shared_ptr<Font> font = family->GetFont("plain", 0);
    ASSERT_TRUE(font);

    ResourceCollector set;
    EXPECT_EQ(set.Add(font.get()), 3);
    EXPECT_EQ(set.Count(), 3u);
    for (const auto& page : { glyphs, outline, shadow })
        EXPECT_TRUE(set.Contains(page)) << page->GetName().c_str();

    // Another font of the family, the same pages: nothing new.
    EXPECT_EQ(set.Add(family->GetFont("shadowed", 24).get()), 0);
    EXPECT_EQ(set.Add(static_cast<const Font*>(nullptr)), 0);
    EXPECT_FALSE(set.Add(std::shared_ptr<Texture>()));
    EXPECT_FALSE(set.Contains(MakePage("Fonts/Other_0")));
    EXPECT_EQ(set.Count(), 3u);
}

TEST(ResourceCollector, TouchingKeepsCollectedBitmapsThroughTheCollectionPass)
{
    Kest::Testing::ManualClock clock(5000);
    Kest::Testing::LogRecorder quiet;
    const uint32_t savedEpoch = ResourceBase::GetCollectionEpoch();
    ResourceBase::SetCollectionEpoch(7);
    {
        ResourceManager manager(nullptr);
        Bitmap* shown = MakeBitmap("shown").release();
        Bitmap* hidden = MakeBitmap("hidden").release();
        Bitmap* deleted = MakeBitmap("deleted").release();
        for (Bitmap* bitmap : { shown, hidden, deleted })
            manager.AddResource(bitmap, "HUD");

        ResourceCollector set;
        set.Add(Image::FromBitmap(shown));
        set.Add(Image::FromBitmap(deleted));
        manager.DeleteResource(deleted); // a collected bitmap that went is skipped

        for (int pass = 0; pass < 2; ++pass) {
            set.TouchAll();
            manager.CollectUnused();
            EXPECT_NE(shown->GetLastUseEpoch(), ResourceBase::UnloadedEpoch) << pass;
            EXPECT_EQ(hidden->GetLastUseEpoch(), ResourceBase::UnloadedEpoch) << pass;
            clock.Advance(1001);
        }
        // Left untouched, the next pass unloads it too.
        manager.CollectUnused();
        EXPECT_EQ(shown->GetLastUseEpoch(), ResourceBase::UnloadedEpoch);
    }
    ResourceBase::SetCollectionEpoch(savedEpoch);
}
