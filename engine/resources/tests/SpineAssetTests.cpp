// Spine skeletons read by the typed loader from hand-written exports, with
// the attachment images made by ImageMagick and loaded as sub-textures.
#include "AssetFolder.h"
#include "RecordingRenderDevice.h"

#include "engine/core/MainThread.h"
#include "engine/render/SpineResourceDependenciesResolver.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/SpineAsset.h"
#include "engine/resources/SpineLoader.h"
#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/SubTextureLoader.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::AssetFolder;

namespace {

std::string HeroJson()
{
    return Kest::Testing::TempDir::ReadFile(Kest::Testing::TestDataDir() / "Spine" / "Hero.json");
}

class SpineAssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMainThread();
        ResourceRegistry::Instance().Clear();
        ResourceRegistry::Instance().RegisterDefaultFactories();
        auto& manager = T3ResourceManager::Instance();
        manager.RegisterLoader(SubTexture::StaticMetainfo(), std::make_unique<SubTextureLoader>());
        manager.RegisterLoader(Texture::StaticMetainfo(), std::make_unique<TextureLoader>());
        manager.RegisterLoader(SpineAsset::StaticMetainfo(),
                               std::make_unique<SpineLoader>(std::make_unique<SpineResourceDependenciesResolver>()));
        const std::string hero = HeroJson();
        ASSERT_FALSE(hero.empty());
        m_folder.Write("Spine/Hero.json", hero);
        m_folder.Write("Spine/Hero@2x.json", hero);
        m_folder.Write("Spine/Heroes/Cat.json", hero);
        m_folder.Write("Spine/Broken.json", "{ \"bones\": [ { \"name\": \"root\" } ");
        m_folder.Write("Spine/Orphan.json", R"({ "bones": [ { "name": "root", "parent": "nobody" } ] })");
        m_folder.Write("Spine/Odd.json", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
            "skins": { "default": { "s": { "a": { "type": "curve" } } } } })");
        for (const char* part : { "ground", "torso", "hand", "shade" })
            m_folder.Convert("-size 8x8 xc:red", std::string("parts/") + part + ".png");
        m_folder.Mount();
    }

    void TearDown() override
    {
        T3ResourceManager::Instance().ForgetAll();
        T3ResourceManager::Instance().ClearMissingCache();
        ResourceRegistry::Instance().Clear();
    }

    std::shared_ptr<SpineAsset> Get(const char* name)
    {
        return std::dynamic_pointer_cast<SpineAsset>(
            T3ResourceManager::Instance().GetResource(SpineAsset::StaticMetainfo(), name));
    }

    Kest::Testing::RecordingRenderDevice m_device;
    AssetFolder m_folder;
};

}

TEST(SpineAssetFile, NamesMapToFilesUnderSpine)
{
    EXPECT_STREQ(SpineAsset::FilePathOf("Heroes/Cat").c_str(), "Spine/Heroes/Cat.json");
    EXPECT_STREQ(SpineAsset::FilePathOf("Spine/Heroes/Cat").c_str(), "Spine/Heroes/Cat.json");
    EXPECT_STREQ(SpineAsset::FilePathOf("SpineCat").c_str(), "Spine/SpineCat.json");
}

TEST_F(SpineAssetTest, LoadsByEitherNameAndHalvesDoubleSizeExports)
{
    auto cat = Get("Heroes/Cat");
    ASSERT_TRUE(cat);
    EXPECT_TRUE(cat->IsLoaded()) << cat->GetErrorString().c_str();
    auto same = Get("Spine/Heroes/Cat");
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->IsLoaded());

    auto hero = Get("Hero");
    auto doubled = Get("Hero@2x");
    ASSERT_TRUE(hero && doubled);
    ASSERT_TRUE(hero->IsLoaded() && doubled->IsLoaded());
    EXPECT_FLOAT_EQ(hero->GetSkeletonData()->FindBone("body")->y, 50.0f);
    EXPECT_FLOAT_EQ(doubled->GetSkeletonData()->FindBone("body")->y, 25.0f);
    EXPECT_FLOAT_EQ(doubled->GetBounds().width, hero->GetBounds().width / 2);
}

TEST_F(SpineAssetTest, FailuresCarryTheirTexts)
{
    StringT<char> error;
    SpineLoader loader(nullptr);
    EXPECT_FALSE(loader.CreateResource(SpineAsset::StaticMetainfo(), "Cat", error));
    EXPECT_STREQ(error.c_str(), "Unable to resolve spine file 'Spine/Cat.json'.");
    EXPECT_FALSE(Get("Cat"));

    struct Case { const char* name; const char* text; };
    const Case cases[] = {
        { "Broken", "Error parsing skeleton JSON: unexpected end at offset 32." },
        { "Orphan", "Parent bone not found: nobody" },
        { "Odd", "Unknown attachment type: curve" },
    };
    for (const Case& c : cases) {
        auto asset = Get(c.name);
        ASSERT_TRUE(asset) << c.name;
        EXPECT_TRUE(asset->IsFailed()) << c.name;
        EXPECT_STREQ(asset->GetErrorString().c_str(), c.text) << c.name;
        EXPECT_EQ(asset->GetSkeletonData(), nullptr);
    }
}

TEST_F(SpineAssetTest, ListsAnimationsSkinsAndBounds)
{
    Kest::Testing::LogRecorder log;
    auto hero = Get("Hero");
    ASSERT_TRUE(hero && hero->IsLoaded());
    // Constraints are reported once per asset and left out.
    int warnings = 0;
    for (const std::string& line : log.Lines())
        warnings += line.find("Constraints (ik) of 'Hero'") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    struct Case { const char* name; float duration; };
    const Case animations[] = { { "walk", 1.0f }, { "jump", 0.5f }, { "fade", 0.5f } };
    ASSERT_EQ(hero->GetAnimations().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(hero->GetAnimation(i).name.c_str(), animations[i].name);
        EXPECT_FLOAT_EQ(hero->GetAnimation(i).duration, animations[i].duration);
        EXPECT_EQ(hero->FindAnimation(animations[i].name), i);
    }
    EXPECT_EQ(hero->FindAnimation("Walk"), -1);
    EXPECT_TRUE(hero->GetAnimation(3).name.empty());
    EXPECT_EQ(hero->GetAnimation(-1).animation, nullptr);
    EXPECT_EQ(hero->FindSkin("red"), 1);
    EXPECT_STREQ(hero->GetSkin(0).name.c_str(), "default");
    EXPECT_EQ(hero->GetSkin(2).skin, nullptr);

    // Set-up pose, y down: ground (-20..20, -20..0), torso (-10..10, -70..-30),
    // hand (10..30, -60..-40) and shade (-5..5, -5..5).
    const RectF bounds = hero->GetBounds();
    EXPECT_NEAR(bounds.x, -20.0f, 1e-3);
    EXPECT_NEAR(bounds.y, -70.0f, 1e-3);
    EXPECT_NEAR(bounds.width, 50.0f, 1e-3);
    EXPECT_NEAR(bounds.height, 75.0f, 1e-3);
    // The jump lifts the body by 30 and turns it: its bounds reach higher.
    EXPECT_LT(hero->GetAnimation(1).bounds.y, -100.0f + 1e-3f);
}

TEST_F(SpineAssetTest, AttachmentsReferToTheSubTexturesOfTheirImages)
{
    auto hero = Get("Hero");
    ASSERT_TRUE(hero && hero->IsLoaded());
    const auto& references = hero->GetTextureReferences();
    ASSERT_EQ(references.size(), 6u);
    struct Case { const char* attachment; const char* path; bool loaded; };
    const Case cases[] = {
        { "ground", "parts/ground", true }, { "torso", "parts/torso", true }, { "light", "parts/torso", true },
        { "hand", "parts/hand", true },     { "shade", "parts/shade", true }, { "torso", "parts/torso-red", false },
    };
    for (size_t i = 0; i < references.size(); ++i) {
        const auto& reference = *references[i];
        EXPECT_STREQ(reference.attachmentName.c_str(), cases[i].attachment) << i;
        EXPECT_STREQ(reference.imagePath.c_str(), cases[i].path) << i;
        EXPECT_EQ(reference.subTexture && reference.subTexture->IsLoaded(), cases[i].loaded) << i;
    }
    // One image, one sub-texture.
    EXPECT_EQ(references[1]->subTexture, references[2]->subTexture);

    hero->Unload();
    EXPECT_EQ(hero->GetState(), ResourceState::Unloaded);
    EXPECT_TRUE(hero->GetTextureReferences().empty());
    EXPECT_TRUE(hero->GetAnimations().empty());
    EXPECT_EQ(hero->GetSkeletonData(), nullptr);
}
