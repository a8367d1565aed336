#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureAtlasBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kest::Array;
using Kest::AtlasFrame;
using Kest::AtlasFrameRegistry;
using Kest::ResourceState;
using Kest::SharedTextureAtlas;

namespace {

AtlasFrame Frame(const char* name, int32_t x = 0, int32_t page = 0)
{
    AtlasFrame frame;
    frame.name = name;
    frame.x = x;
    frame.page = page;
    return frame;
}

std::shared_ptr<SharedTextureAtlas> Atlas(const std::vector<AtlasFrame>& frames, ResourceState state = ResourceState::Loaded)
{
    auto atlas = std::make_shared<SharedTextureAtlas>();
    Array<AtlasFrame> table;
    for (const AtlasFrame& frame : frames)
        table.Add(frame);
    atlas->SetFrames(table);
    atlas->SetState(state);
    return atlas;
}

// Leaves the process-wide registry empty whatever a test registered.
class AtlasFrameRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { AtlasFrameRegistry::Instance().Clear(); }
    void TearDown() override { AtlasFrameRegistry::Instance().Clear(); }

    static std::string FindX(const char* name)
    {
        AtlasFrame frame;
        if (!AtlasFrameRegistry::Instance().Find(name, frame))
            return "none";
        return frame.name.c_str() + std::string("@") + std::to_string(frame.x);
    }
};

}

TEST(TextureAtlasBase, FindsFramesByNameTheLaterOfTwoWins)
{
    Kest::TextureAtlasBase atlas;
    Array<AtlasFrame> frames;
    frames.Add(Frame("Button/Pressed", 1));
    frames.Add(Frame("", 2));
    frames.Add(Frame("Button/Normal", 3));
    frames.Add(Frame("Button/Pressed", 4));
    atlas.SetFrames(frames);
    EXPECT_EQ(frames.Count(), 0);  // the previous (empty) table comes back
    EXPECT_EQ(atlas.GetFrameCount(), 4);  // both duplicates stay in the table
    EXPECT_EQ(atlas.FindFrameIndex("Button/Pressed"), 3);
    EXPECT_EQ(atlas.FindFrameIndex("Button/Normal"), 2);
    EXPECT_EQ(atlas.FindFrameIndex(""), -1);  // a nameless frame is never found
    EXPECT_EQ(atlas.FindFrameIndex("Button"), -1);
    EXPECT_EQ(atlas.GetFrame(3).x, 4);
}

TEST(TextureAtlasBase, ANewTableReplacesTheOldNames)
{
    Kest::TextureAtlasBase atlas;
    Array<AtlasFrame> first;
    first.Add(Frame("Old"));
    atlas.SetFrames(first);
    Array<AtlasFrame> second;
    second.Add(Frame("New"));
    atlas.SetFrames(second);
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(second[0].name, "Old");
    EXPECT_EQ(atlas.FindFrameIndex("Old"), -1);
    EXPECT_EQ(atlas.FindFrameIndex("New"), 0);
}

TEST_F(AtlasFrameRegistryTest, LooksUpNamesBelowEachPrefixInRegistrationOrder)
{
    AtlasFrameRegistry& registry = AtlasFrameRegistry::Instance();
    registry.Register(Atlas({ Frame("Button/Pressed", 1), Frame("Shared", 1) }), "Images");
    registry.Register(Atlas({ Frame("Shared", 2), Frame("Images/Only", 2) }), "Images/");
    registry.Register(Atlas({ Frame("Ui/Close", 3), Frame("Images/Shared", 3) }), "");
    registry.Register(Atlas({ Frame("Icon", 4) }), "Win\\");
    EXPECT_EQ(registry.GetCount(), 4);

    struct Case { const char* name; std::string found; };
    const Case cases[] = {
        { "Images/Button/Pressed", "Button/Pressed@1" },
        { "Images/Shared", "Shared@1" },        // the first registration wins
        { "Images/Only", "none" },              // looked up as "Only" below the prefix
        { "Ui/Close", "Ui/Close@3" },           // an empty prefix looks up the whole name
        { "images/Button/Pressed", "none" },    // the prefix is compared exactly
        { "Images", "none" },
        { "Win\\Icon", "Icon@4" },              // a trailing "\" is kept as it is
        { "Button/Pressed", "none" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindX(c.name), c.found) << c.name;
}

TEST_F(AtlasFrameRegistryTest, RegistersOnlyLoadedAtlasesAndUnregistersTheFirstEntry)
{
    AtlasFrameRegistry& registry = AtlasFrameRegistry::Instance();
    registry.Register(Atlas({ Frame("A", 1) }, ResourceState::Failed), "");
    registry.Register(Atlas({ Frame("A", 1) }, ResourceState::Loading), "");
    registry.Register(nullptr, "");
    EXPECT_EQ(registry.GetCount(), 0);

    const auto atlas = Atlas({ Frame("A", 5) });
    registry.Register(atlas, "");
    registry.Register(Atlas({ Frame("A", 6) }), "");
    registry.Register(atlas, "x");
    EXPECT_EQ(FindX("A"), "A@5");
    registry.Unregister(atlas.get());
    EXPECT_EQ(registry.GetCount(), 2);
    EXPECT_EQ(FindX("A"), "A@6");
    EXPECT_EQ(FindX("x/A"), "A@5");  // its second entry stays
    registry.Unregister(nullptr);
    EXPECT_EQ(registry.GetCount(), 2);
}

TEST(SharedTextureAtlas, BindsFramesToPagesUntilAPageIsMissing)
{
    const auto atlas = Atlas({ Frame("a", 0, 0), Frame("b", 0, 2), Frame("c", 0, 1) });
    atlas->SetScale(2.0f);
    const auto page0 = std::make_shared<Kest::Texture>("p0");
    const auto page1 = std::make_shared<Kest::Texture>("p1");
    atlas->AddPage(page0);
    atlas->AddPage(page1);
    EXPECT_EQ(page1->GetScale(), 2.0f);
    EXPECT_FALSE(atlas->BindPages());
    EXPECT_EQ(atlas->GetFrame(0).texture, page0);  // bound before the failure
    EXPECT_EQ(atlas->GetFrame(1).texture, nullptr);
    EXPECT_EQ(atlas->GetFrame(2).texture, nullptr);  // never reached

    atlas->SetState(ResourceState::Loading);
    atlas->Unload();
    EXPECT_EQ(atlas->GetState(), ResourceState::Loading);  // nothing while loading
    EXPECT_EQ(atlas->GetFrame(0).texture, page0);
    atlas->SetState(ResourceState::Loaded);
    atlas->Unload();
    EXPECT_EQ(atlas->GetState(), ResourceState::Unloaded);
    EXPECT_EQ(atlas->GetFrame(0).texture, nullptr);
    EXPECT_EQ(atlas->GetFrameCount(), 3);  // the frames stay for the next load
}
