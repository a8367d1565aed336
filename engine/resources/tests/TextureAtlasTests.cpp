#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/TextureAtlas.h"
#include "engine/resources/tests/ApplicationResources.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::TempDir;

namespace {

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

class TextureAtlasLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, size] : { std::pair { "Images/Hud/coin.png", "12x7" }, { "Images/Game/tree.png", "3x5" } }) {
            const std::string path = m_dir / name;
            ASSERT_EQ(Kest::Testing::RunCommand("mkdir -p \"$(dirname '" + path + "')\" && convert -size "
                                                + std::string(size) + " xc:green PNG32:'" + path + "'"),
                      0);
        }
        LogRecorder quiet;
        m_app = std::make_unique<Kest::Testing::ApplicationResources>();
        Resources().MountDirectory(m_dir.Path().string().c_str(), 1.0f, 1);
    }

    ResourceManager& Resources() { return *m_app->manager; }

    TempDir m_dir;
    std::unique_ptr<Kest::Testing::ApplicationResources> m_app;
};

}

TEST_F(TextureAtlasLookup, PlainImageFilesComeFromTheResourceManagerInTheirGroup)
{
    struct Case {
        const char* path;
        const char* group;
        float width; // 0: empty image
        float height;
    };
    const Case cases[] = {
        { "Images/Hud/coin", "HUD", 12, 7 },
        { "Images/Hud/coin.png", "HUD", 12, 7 }, // the name as given is tried first
        { "Images/Game/tree", "INGAME", 3, 5 },
        { "Images/Hud/missing", "HUD", 0, 0 },
        { "", "HUD", 0, 0 },
    };
    LogRecorder log;
    for (const Case& c : cases) {
        const Image image = TextureAtlas::GetImage(S(c.path), S(c.group), true, true);
        EXPECT_EQ(image.IsEmpty(), c.width == 0) << c.path;
        EXPECT_EQ(image.GetWidth(), c.width) << c.path;
        EXPECT_EQ(image.GetHeight(), c.height) << c.path;
        if (c.width != 0) {
            const ResourceBase* cached = Resources().FindResource(S(c.path), S(c.group), Bitmap::StaticMetainfo(), true);
            ASSERT_NE(cached, nullptr) << c.path;
            EXPECT_EQ(image.GetBitmapRef(), static_cast<const Bitmap*>(cached)->GetReference()) << c.path;
        }
    }
    EXPECT_TRUE(log.Lines().empty()); // a miss of a deferred image is silent
}

TEST_F(TextureAtlasLookup, RepeatedLookupsShareOneBitmapPerGroup)
{
    const Image first = TextureAtlas::GetImage(S("Images/Hud/coin"), S("HUD"), true, true);
    const Image again = TextureAtlas::GetImage(S("Images/Hud/coin"), S("HUD"), true, true);
    const Image elsewhere = TextureAtlas::GetImage(S("Images/Hud/coin"), S("SHOP"), true, true);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.GetBitmapRef(), elsewhere.GetBitmapRef());
    EXPECT_EQ(Resources().GetLoadedCount(), 3);
    EXPECT_EQ(Resources().GetCachedCount(), 2);

    // Dropping the group empties the images made from it instead of leaving them dangling.
    LogRecorder quiet;
    Resources().DeleteGroup(S("HUD"));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_FALSE(elsewhere.IsEmpty());
}

TEST_F(TextureAtlasLookup, NothingIsFoundOnceTheApplicationIsLeaving)
{
    m_app->host.exitRequested = true;
    EXPECT_TRUE(TextureAtlas::GetImage(S("Images/Hud/coin"), S("HUD"), true, true).IsEmpty());
}

TEST(TextureAtlasWithoutApplication, EveryImageIsEmpty)
{
    ASSERT_EQ(ResourceManager::Current(), nullptr);
    EXPECT_TRUE(TextureAtlas::GetImage(S("Images/Hud/coin"), S("HUD"), true, true).IsEmpty());
    EXPECT_TRUE(TextureAtlas::GetImage(S(""), S("HUD"), false, false).IsEmpty());
}
