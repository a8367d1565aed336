#include "AssetFolder.h"

#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/SpriteDef.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/TextureDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kest::AtlasFrame;
using Kest::AtlasFrameRegistry;
using Kest::Metainfo;
using Kest::ResourceRegistry;
using Kest::SpriteDef;
using Kest::TextureDef;
using Kest::Testing::AssetFolder;

namespace {

// A type of its own, so counting factories never meet the defaults.
const Metainfo* CountedType()
{
    static const Metainfo record { "Counted", Kest::Object::StaticMetainfo() };
    return &record;
}

class ResourceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResourceRegistry::Instance().Clear();
        AtlasFrameRegistry::Instance().Clear();
    }
    void TearDown() override
    {
        ResourceRegistry::Instance().SetFactory(CountedType(), nullptr);
        ResourceRegistry::Instance().Clear();
        AtlasFrameRegistry::Instance().Clear();
    }

    static SpriteDef* Sprite(const char* name)
    {
        return static_cast<SpriteDef*>(
            ResourceRegistry::Instance().GetDefinition(Kest::SubTexture::StaticMetainfo(), name));
    }
};

struct SpriteExpectation {
    int32_t width, height, offsetX, offsetY, fullWidth, fullHeight;
    float scale;
    int32_t atlas;
};

void ExpectSprite(const SpriteDef* sprite, const SpriteExpectation& e, const char* what)
{
    ASSERT_NE(sprite, nullptr) << what;
    EXPECT_EQ(sprite->width, e.width) << what;
    EXPECT_EQ(sprite->height, e.height) << what;
    EXPECT_EQ(sprite->offsetX, e.offsetX) << what;
    EXPECT_EQ(sprite->offsetY, e.offsetY) << what;
    EXPECT_EQ(sprite->fullWidth, e.fullWidth) << what;
    EXPECT_EQ(sprite->fullHeight, e.fullHeight) << what;
    EXPECT_EQ(sprite->scale, e.scale) << what;
    EXPECT_EQ(sprite->atlas, e.atlas) << what;
}

}

TEST_F(ResourceRegistryTest, SpriteDefinitionsComeFromSideFiles)
{
    AssetFolder folder;
    folder.Write("plain.image", R"({"w": 64, "h": 32})");
    folder.Write("trimmed.image",
                 R"({"w": 64, "h": 64, "region": {"x": 4, "y": 8, "w": 50, "h": 40}, "scale": 2, "atlas": 1})");
    folder.Write("fraction.image", R"({"w": 10.9, "h": "12", "region": {"x": 2.5, "w": 3}, "scale": null})");
    folder.Mount();
    ResourceRegistry::Instance().RegisterDefaultFactories();
    EXPECT_TRUE(ResourceRegistry::Instance().IsRegistered());

    ExpectSprite(Sprite("plain"), { 64, 32, 0, 0, 64, 32, 1.0f, 0 }, "plain");
    ExpectSprite(Sprite("trimmed"), { 50, 40, -4, -8, 64, 64, 2.0f, 1 }, "trimmed");
    // Truncated toward zero; a string holding a number counts; null scale is 1.
    ExpectSprite(Sprite("fraction"), { 3, 0, -2, 0, 10, 12, 1.0f, 0 }, "fraction");
    EXPECT_EQ(Sprite("plain"), Sprite("plain"));  // built once, then cached
    EXPECT_EQ(Sprite("missing"), nullptr);
}

TEST_F(ResourceRegistryTest, TextureDefinitionsKeepTheUntrimmedSize)
{
    AssetFolder folder;
    folder.Write("trimmed.image",
                 R"({"w": 64, "h": 64, "region": {"x": 4, "y": 8, "w": 50, "h": 40}, "scale": 2, "atlas": 1})");
    folder.Write("array.image", "[1, 2]");
    folder.Mount();
    const std::unique_ptr<TextureDef> texture = TextureDef::Create("trimmed");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->height, 64);
    EXPECT_EQ(texture->scale, 2.0f);
    EXPECT_EQ(TextureDef::Create("array"), nullptr);
    EXPECT_EQ(TextureDef::Create("missing"), nullptr);
    EXPECT_STREQ(texture->GetMetainfo()->name, "TextureDef");
    EXPECT_EQ(texture->GetMetainfo()->parent, Kest::Object::StaticMetainfo());
}

TEST_F(ResourceRegistryTest, SpritesWithoutSideFileComeFromAtlasFrames)
{
    AssetFolder folder;
    folder.Write("Ui/array.image", "[1, 2]");  // not an object: the atlas is asked
    folder.Mount();
    auto atlas = std::make_shared<Kest::SharedTextureAtlas>();
    Kest::Array<AtlasFrame> frames;
    AtlasFrame frame;
    frame.name = "array";
    frame.width = 20.7f;
    frame.height = 10.0f;
    frame.offsetX = -3.0f;
    frame.offsetY = -4.5f;
    frame.fullWidth = 30.0f;
    frame.fullHeight = 18.0f;
    frames.Add(frame);
    atlas->SetFrames(frames);
    atlas->SetState(Kest::ResourceState::Loaded);
    AtlasFrameRegistry::Instance().Register(atlas, "Ui");

    const std::unique_ptr<SpriteDef> sprite = SpriteDef::Create("Ui/array");
    ExpectSprite(sprite.get(), { 20, 10, 3, 4, 30, 18, 1.0f, 0 }, "frame");
    EXPECT_EQ(SpriteDef::Create("Ui/other"), nullptr);
}

TEST_F(ResourceRegistryTest, AsksTheFactoryAgainUntilItHasADefinition)
{
    ResourceRegistry& registry = ResourceRegistry::Instance();
    int calls = 0;
    bool answer = false;
    registry.SetFactory(CountedType(), [&](const Kest::StringT<char>&) -> std::unique_ptr<Kest::Object> {
        ++calls;
        return answer ? std::make_unique<TextureDef>() : nullptr;
    });
    EXPECT_EQ(registry.GetDefinition(CountedType(), "a"), nullptr);
    EXPECT_EQ(registry.GetDefinition(CountedType(), "a"), nullptr);
    EXPECT_EQ(calls, 2);  // nothing is remembered for a name without definition

    answer = true;
    Kest::Object* built = registry.GetDefinition(CountedType(), "a");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(registry.GetDefinition(CountedType(), "a"), built);
    EXPECT_EQ(calls, 3);

    registry.RegisterDefaultFactories();
    registry.Clear();
    EXPECT_FALSE(registry.IsRegistered());
    EXPECT_NE(registry.GetDefinition(CountedType(), "a"), nullptr);  // the factory stays
    EXPECT_EQ(calls, 4);

    EXPECT_EQ(registry.GetDefinition(Kest::Object::StaticMetainfo(), "a"), nullptr);  // no factory
}
