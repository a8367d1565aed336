// Font families loaded through the typed resource manager from descriptor
// and style-sheet files beside glyph pages drawn with ImageMagick.

#include "AssetFolder.h"
#include "FontTestFonts.h"
#include "RecordingRenderDevice.h"

#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontFamilyLoadingTask.h"
#include "engine/resources/FontLoader.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using Kest::FontFamily;
using Kest::FontLoader;
using Kest::ResourceState;
using Kest::StringT;
using Kest::Texture;
using Kest::Testing::AssetFolder;
using Kest::Testing::MonospaceDescriptor;

namespace {

class FontLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kest::SetMainThread();
        Kest::ResourceRegistry::Instance().Clear();
        Kest::ResourceRegistry::Instance().RegisterDefaultFactories();
        m_manager.RegisterLoader(Texture::StaticMetainfo(), std::make_unique<Kest::TextureLoader>());
        m_manager.RegisterLoader(FontFamily::StaticMetainfo(), std::make_unique<FontLoader>());
    }
    void TearDown() override { Kest::ResourceRegistry::Instance().Clear(); }

    std::shared_ptr<FontFamily> Load(const char* name)
    {
        return std::static_pointer_cast<FontFamily>(m_manager.GetResource(FontFamily::StaticMetainfo(), name));
    }

    // A 128 x 64 glyph page: white boxes on transparent black.
    static void DrawPage(AssetFolder& folder, const std::string& name)
    {
        folder.Run("convert -size 128x64 xc:none -fill white -draw 'rectangle 0 0 127 63' PNG32:{}", name);
    }

    Kest::Testing::RecordingRenderDevice m_device;
    Kest::T3ResourceManager m_manager;
};

}

TEST_F(FontLoaderTest, CreatesOnlyFamiliesWhoseDescriptorExists)
{
    AssetFolder folder;
    folder.Write("Fonts/Main.xml", MonospaceDescriptor());
    folder.Mount();
    FontLoader loader;
    StringT<char> error;
    auto family = loader.CreateResource(FontFamily::StaticMetainfo(), "Fonts/Main", error);
    ASSERT_NE(family, nullptr);
    EXPECT_TRUE(family->IsKindOf(FontFamily::StaticMetainfo()));
    EXPECT_STREQ(family->GetName().c_str(), "Fonts/Main");
    EXPECT_EQ(family->GetState(), ResourceState::Created);
    EXPECT_NE(loader.CreateLoadingTask(family), nullptr);

    EXPECT_EQ(loader.CreateResource(FontFamily::StaticMetainfo(), "Fonts/Other", error), nullptr);
    EXPECT_STREQ(error.c_str(), "Failed opening font descriptor file.");
    error.Clear();
    // The loader registered for fonts creates nothing, silently.
    EXPECT_EQ(loader.CreateResource(Kest::Font::StaticMetainfo(), "Fonts/Main", error), nullptr);
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(loader.CreateLoadingTask(std::make_shared<Texture>()), nullptr);
}

TEST_F(FontLoaderTest, WithoutAStyleSheetOneWhiteStyleNamedLikeTheFamily)
{
    AssetFolder folder;
    folder.Write("Fonts/Main.xml", MonospaceDescriptor());
    DrawPage(folder, "Fonts/Main.png");
    folder.Mount();
    const auto family = Load("Fonts/Main");
    ASSERT_NE(family, nullptr);
    ASSERT_EQ(family->GetState(), ResourceState::Loaded) << family->GetErrorString().c_str();
    const Kest::FontStyle& style = family->GetDefaultStyle();
    EXPECT_STREQ(style.name.c_str(), "default");
    ASSERT_EQ(style.layers.size(), 1u);
    EXPECT_STREQ(style.layers[0].imageName.c_str(), "Fonts/Main");
    EXPECT_EQ(style.layers[0].color, Kest::Color(255, 255, 255, 255));
    ASSERT_NE(style.layers[0].texture, nullptr);
    EXPECT_EQ(style.layers[0].texture->GetState(), ResourceState::Loaded);
    EXPECT_EQ(family->GetDefaultSize(), 10);
}

TEST_F(FontLoaderTest, RequestsEachLayerTextureOnceAndBindsThemByName)
{
    AssetFolder folder;
    folder.Write("Fonts/Main.xml", MonospaceDescriptor());
    folder.Write("Fonts/Main.styles.xml",
                 "<FontStyles>"
                 "<FontStyle name=\"Shadow\">"
                 "<Layer image=\"Page\" color=\"0 0 0 255\" offset=\"2 2\"/><Layer image=\"Page\" color=\"255 255 255\"/>"
                 "</FontStyle>"
                 "<FontStyle name=\"Glow\"><Layer imageSuffix=\"_glow\"/><Layer image=\"Missing\"/></FontStyle>"
                 "</FontStyles>");
    DrawPage(folder, "Fonts/Page.png");
    DrawPage(folder, "Fonts/Main_glow.png");
    folder.Mount();

    auto family = std::make_shared<FontFamily>();
    family->SetName("Fonts/Main");
    Kest::FontFamilyLoadingTask task(family);
    std::vector<Kest::ResourceRequest> requests;
    ASSERT_TRUE(task.Load(requests));
    std::vector<std::string> names;
    for (const auto& request : requests) {
        EXPECT_EQ(request.type, Texture::StaticMetainfo());
        names.push_back(request.name.c_str());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Fonts/Main_glow", "Fonts/Missing", "Fonts/Page" }));

    const auto loaded = Load("Fonts/Main");
    ASSERT_EQ(loaded->GetState(), ResourceState::Loaded);
    const Kest::FontStyle& shadow = loaded->FindStyle("Shadow");
    ASSERT_EQ(shadow.layers.size(), 2u);
    ASSERT_NE(shadow.layers[0].texture, nullptr);
    EXPECT_EQ(shadow.layers[0].texture, shadow.layers[1].texture);
    EXPECT_STREQ(shadow.layers[0].texture->GetName().c_str(), "Fonts/Page");
    const Kest::FontStyle& glow = loaded->FindStyle("Glow");
    ASSERT_NE(glow.layers[0].texture, nullptr);
    EXPECT_STREQ(glow.layers[0].texture->GetName().c_str(), "Fonts/Main_glow");
    EXPECT_EQ(glow.layers[1].texture, nullptr);
}

TEST_F(FontLoaderTest, DefaultSizeFollowsTheMountScale)
{
    struct Case {
        float scale;
        int32_t defaultSize;
    };
    for (const Case& c : { Case { 1.0f, 64 }, Case { 2.0f, 32 } }) {
        AssetFolder folder(c.scale);
        folder.Write("Fonts/Big.xml", "<font size=\"64\" height=\"70\"><char code=\"A\" width=\"40\"/></font>");
        folder.Mount();
        m_manager.ForgetAll();
        const auto family = Load("Fonts/Big");
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->GetDefaultSize(), c.defaultSize) << c.scale;
        EXPECT_EQ(family->GetFont("default", 0)->GetAdvance('A'), 40.0f * c.defaultSize / 64) << c.scale;
    }
}

TEST_F(FontLoaderTest, AWrongStyleSheetRootStillGivesTheDefaultStyle)
{
    AssetFolder folder;
    folder.Write("Fonts/Main.xml", MonospaceDescriptor());
    folder.Write("Fonts/Main.styles.xml", "<Styles><FontStyle name=\"x\"><Layer/></FontStyle></Styles>");
    folder.Mount();
    const auto family = Load("Fonts/Main");
    ASSERT_EQ(family->GetState(), ResourceState::Loaded);
    EXPECT_STREQ(family->GetDefaultStyle().name.c_str(), "default");
    EXPECT_EQ(family->GetStyles().size(), 1u);
}

TEST_F(FontLoaderTest, ABrokenDescriptorFailsTheFamilyWithItsText)
{
    struct Case {
        const char* descriptor;
        const char* error;
    };
    const Case cases[] = {
        { "<font size=\"12\"", "Failed reading xml descriptor." },
        { "<?xml version=\"1.0\"?><style size=\"12\"/>", "The root element 'font' expected." },
        { "<font height=\"12\"/>", "Font size not specified." },
    };
    for (const Case& c : cases) {
        AssetFolder folder;
        folder.Write("Fonts/Bad.xml", c.descriptor);
        folder.Mount();
        m_manager.ForgetAll();
        const auto family = Load("Fonts/Bad");
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->GetState(), ResourceState::Failed) << c.descriptor;
        EXPECT_STREQ(family->GetErrorString().c_str(), c.error);
        EXPECT_TRUE(family->GetStyles().empty());
    }
}
