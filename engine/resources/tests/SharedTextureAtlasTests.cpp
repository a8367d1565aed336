#include "AssetFolder.h"
#include "RecordingRenderDevice.h"

#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/SharedTextureAtlasLoader.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kest::ResourceState;
using Kest::SharedTextureAtlas;
using Kest::SharedTextureAtlasLoader;
using Kest::StringT;
using Kest::Texture;
using Kest::Testing::AssetFolder;
using Kest::Testing::RecordingRenderDevice;

namespace {

// An atlas description with one group "Button" whose frames sit on the given pages.
std::string Description(const std::vector<int>& pages)
{
    std::string frames;
    int index = 0;
    for (int page : pages) {
        if (!frames.empty())
            frames += ",";
        frames += R"({"name": "f)" + std::to_string(index) + R"(", "page": )" + std::to_string(page)
            + R"(, "x": 1, "y": 2, "w": 3, "h": 4, "ox": 5, "oy": 6, "ow": 7, "oh": 8, "originx": 0.5})";
        ++index;
    }
    return R"({"sequences": [{"name": "Button", "fps": 12, "frames": [)" + frames + "]}]}";
}

class SharedTextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kest::SetMainThread();
        Kest::ResourceRegistry::Instance().Clear();
        m_manager.RegisterLoader(Texture::StaticMetainfo(), std::make_unique<Kest::TextureLoader>());
        m_manager.RegisterLoader(SharedTextureAtlas::StaticMetainfo(), std::make_unique<SharedTextureAtlasLoader>());
    }

    static std::shared_ptr<SharedTextureAtlas> Create(const char* name, std::string& error)
    {
        StringT<char> text;
        auto resource = SharedTextureAtlasLoader().CreateResource(SharedTextureAtlas::StaticMetainfo(), name, text);
        error = text.c_str();
        return std::static_pointer_cast<SharedTextureAtlas>(resource);
    }

    std::shared_ptr<SharedTextureAtlas> Load(const char* name)
    {
        return std::static_pointer_cast<SharedTextureAtlas>(
            m_manager.GetResource(SharedTextureAtlas::StaticMetainfo(), name));
    }

    Kest::T3ResourceManager m_manager;
};

}

TEST_F(SharedTextureAtlasTest, ReadsFramesFromTheDescription)
{
    AssetFolder folder(2.0f);
    folder.Write("Atlases/Ui.json", Description({ 0, 1, 1, 0 }));
    folder.Mount();
    std::string error;
    const auto atlas = Create("Atlases/Ui", error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->GetState(), ResourceState::Created);
    EXPECT_EQ(atlas->GetPageCount(), 2);
    EXPECT_EQ(atlas->GetScale(), 2.0f);
    ASSERT_EQ(atlas->GetFrameCount(), 4);
    const Kest::AtlasFrame& frame = atlas->GetFrame(atlas->FindFrameIndex("Button/f2"));
    EXPECT_EQ(frame.page, 1);
    EXPECT_EQ(frame.x, 1);
    EXPECT_EQ(frame.h, 4);
    EXPECT_EQ(frame.width, 3.0f);
    EXPECT_EQ(frame.offsetX, -5.0f);
    EXPECT_EQ(frame.offsetY, -6.0f);
    EXPECT_EQ(frame.fullWidth, 7.0f);
    EXPECT_EQ(frame.fullHeight, 8.0f);
    EXPECT_EQ(frame.texture, nullptr);
    EXPECT_STREQ(atlas->GetMetainfo()->parent->name, "TextureAtlasAsset");
    EXPECT_STREQ(SharedTextureAtlasLoader().GetMetainfo()->name, "SharedTextureAtlasLoader");
}

TEST_F(SharedTextureAtlasTest, RefusesDescriptionsItCannotUse)
{
    AssetFolder folder;
    folder.Write("gap.json", Description({ 0, 2 }));
    folder.Write("negative.json", Description({ 0, -1 }));
    folder.Write("empty.json", R"({"sequences": []})");
    folder.Write("none.json", R"({"frames": []})");
    folder.Mount();
    struct Case { const char* name; std::string error; };
    const Case cases[] = {
        { "gap", "Missed frame page '2' in json file 'gap.json'." },
        { "negative", "Invalid frame page '-1' in json file 'negative.json'." },
        { "empty", "No anim sequences found in animation file 'empty.json'." },
        { "none", "No anim sequences found in animation file 'none.json'." },
        { "missing", "Unable to resolve json file 'missing.json'." },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Create(c.name, error), nullptr) << c.name;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(SharedTextureAtlasTest, LoadsItsPagesAndBindsEveryFrame)
{
    RecordingRenderDevice device;
    AssetFolder folder(2.0f);
    folder.Write("Ui.json", Description({ 0, 1, 0 }));
    folder.Write("Ui.ktx", Kest::Testing::MakeKtxRgba(8, 8));
    folder.Write("Ui1.ktx", Kest::Testing::MakeKtxRgba(4, 4));
    folder.Mount();
    const auto atlas = Load("Ui");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->GetState(), ResourceState::Loaded) << atlas->GetErrorString().c_str();
    ASSERT_EQ(atlas->GetPages().size(), 2u);
    EXPECT_EQ(atlas->GetPages()[0]->GetName(), "Ui");
    EXPECT_EQ(atlas->GetPages()[1]->GetName(), "Ui1");
    EXPECT_EQ(atlas->GetPages()[1]->GetScale(), 2.0f);  // the atlas scale
    EXPECT_EQ(atlas->GetFrame(1).texture, atlas->GetPages()[1]);
    EXPECT_EQ(atlas->GetFrame(2).texture, atlas->GetPages()[0]);

    atlas->Unload();
    EXPECT_EQ(atlas->GetState(), ResourceState::Unloaded);
    EXPECT_EQ(atlas->GetFrame(1).texture, nullptr);
    EXPECT_TRUE(atlas->GetPages().empty());
    EXPECT_EQ(atlas->GetFrameCount(), 3);

    // A second load only asks for the pages again.
    const auto again = Load("Ui");
    EXPECT_EQ(again, atlas);
    EXPECT_EQ(again->GetState(), ResourceState::Loaded);
    EXPECT_EQ(again->GetFrame(1).texture, again->GetPages()[1]);
}

TEST_F(SharedTextureAtlasTest, FindsPagesByTheFirstKindPageZeroHas)
{
    RecordingRenderDevice device;
    AssetFolder folder;
    for (const char* name : { "mixed", "bare", "bareshort", "images", "short" })
        folder.Write(std::string(name) + ".json", Description({ 0, 1 }));
    folder.Write("mixed.ktx", Kest::Testing::MakeKtxRgba(4, 4));
    folder.Convert("-size 4x4 xc:red", "mixed1.png");   // not a KTX page
    folder.Write("bare", Kest::Testing::MakeKtxRgba(4, 4));
    folder.Write("bare1", Kest::Testing::MakeKtxRgba(4, 4));
    folder.Write("bareshort", Kest::Testing::MakeKtxRgba(4, 4));
    folder.Convert("-size 4x4 xc:red", "images.png");    // plain images are found too
    folder.Convert("-size 4x4 xc:blue -quality 90", "images1.jpg");
    folder.Convert("-size 4x4 xc:red", "short.png");
    folder.Mount();

    struct Case { const char* name; ResourceState state; const char* error; };
    const Case cases[] = {
        { "mixed", ResourceState::Failed, "Missed texture atlas page" },
        // Found without suffix, but no texture loads from a file without extension.
        { "bare", ResourceState::Failed, "Unable to use texture atlas page" },
        { "bareshort", ResourceState::Failed, "Missed texture atlas page" },
        { "images", ResourceState::Loaded, "" },
        { "short", ResourceState::Failed, "Missed texture atlas page" },
    };
    for (const Case& c : cases) {
        const auto atlas = Load(c.name);
        ASSERT_NE(atlas, nullptr) << c.name;
        EXPECT_EQ(atlas->GetState(), c.state) << c.name;
        EXPECT_EQ(atlas->GetErrorString(), c.error) << c.name;
    }
    folder.Write("nopages.json", Description({ 0 }));
    folder.Remount();
    const auto nopages = Load("nopages");
    EXPECT_EQ(nopages->GetState(), ResourceState::Failed);
    EXPECT_EQ(nopages->GetErrorString(), "Unable to find textures for atlas");
}

TEST_F(SharedTextureAtlasTest, FailsWhenAPageTextureIsMissing)
{
    RecordingRenderDevice device;
    AssetFolder folder;
    folder.Write("odd.json", Description({ 0, 1 }));
    folder.Write("odd.ktx", Kest::Testing::MakeKtxRgba(4, 4));
    folder.Write("odd1.ktx", Kest::Testing::MakeKtxRgba(6, 4));  // cannot become a texture
    folder.Mount();
    const auto atlas = Load("odd");
    EXPECT_EQ(atlas->GetState(), ResourceState::Failed);
    EXPECT_EQ(atlas->GetErrorString(), "Unable to use texture atlas page");
}
