#include "AssetFolder.h"
#include "RecordingRenderDevice.h"

#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/SharedTextureAtlasLoader.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/SubTextureLoader.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureAtlasRegistrar.h"
#include "engine/resources/TextureAtlasRegistrarLoader.h"
#include "engine/resources/TextureLoader.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kest::AtlasFrame;
using Kest::AtlasFrameRegistry;
using Kest::RectF;
using Kest::RectI;
using Kest::ResourceState;
using Kest::SharedTextureAtlas;
using Kest::SubTexture;
using Kest::Texture;
using Kest::TextureAtlasRegistrar;
using Kest::Testing::AssetFolder;
using Kest::Testing::RecordingRenderDevice;

namespace {

std::string OneFrameAtlas(const char* group, const char* frame, int x)
{
    return std::string(R"({"sequences": [{"name": ")") + group + R"(", "frames": [{"name": ")" + frame
        + R"(", "page": 0, "x": )" + std::to_string(x)
        + R"(, "y": 2, "w": 10, "h": 12, "ox": -3, "oy": -4, "ow": 16, "oh": 20}]}]})";
}

// The typed manager with the loaders the game registers for images.
class SubTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kest::SetMainThread();
        Kest::ResourceRegistry::Instance().Clear();
        Kest::ResourceRegistry::Instance().RegisterDefaultFactories();
        AtlasFrameRegistry::Instance().Clear();
        m_manager.RegisterLoader(SubTexture::StaticMetainfo(), std::make_unique<Kest::SubTextureLoader>());
        m_manager.RegisterLoader(Texture::StaticMetainfo(), std::make_unique<Kest::TextureLoader>());
        m_manager.RegisterLoader(SharedTextureAtlas::StaticMetainfo(), std::make_unique<Kest::SharedTextureAtlasLoader>());
        m_manager.RegisterLoader(TextureAtlasRegistrar::StaticMetainfo(),
                                 std::make_unique<Kest::TextureAtlasRegistrarLoader>());
    }
    void TearDown() override
    {
        AtlasFrameRegistry::Instance().Clear();
        Kest::ResourceRegistry::Instance().Clear();
    }

    std::shared_ptr<SubTexture> Get(const char* name)
    {
        return std::static_pointer_cast<SubTexture>(m_manager.GetResource(SubTexture::StaticMetainfo(), name));
    }
    std::shared_ptr<TextureAtlasRegistrar> Register(const char* name)
    {
        return std::static_pointer_cast<TextureAtlasRegistrar>(
            m_manager.GetResource(TextureAtlasRegistrar::StaticMetainfo(), name));
    }

    Kest::T3ResourceManager m_manager;
};

}

TEST(SubTexture, SizeAndRectangleKeepEachOtherConsistent)
{
    SubTexture sub;
    sub.SetRect(5, 2.5f, 25, 20);
    EXPECT_EQ(sub.GetWidth(), 30.0f);    // grown to hold the rectangle
    EXPECT_EQ(sub.GetHeight(), 22.5f);
    sub.SetSize(50, 40);
    EXPECT_EQ(sub.GetContentRect(), (RectF { 5, 2.5f, 45, 37.5f }));  // widened to the new size
    sub.SetSize(10, 10);
    EXPECT_EQ(sub.GetContentRect(), (RectF { 5, 2.5f, 45, 37.5f }));  // never narrowed
    EXPECT_GT(sub.GetMemorySize(), 0);
    EXPECT_STREQ(sub.GetMetainfo()->name, "SubTexture");
}

TEST(SubTexture, SharesFrameTexturesAndUnloadsOnlyItsOwn)
{
    auto page = std::make_shared<Texture>("page");
    page->SetState(ResourceState::Loaded);
    AtlasFrame frame;
    frame.texture = page;
    frame.x = 1;
    frame.y = 2;
    frame.w = 10;
    frame.h = 12;
    frame.width = 10;
    frame.height = 12;
    frame.offsetX = 3;
    frame.offsetY = 4;
    frame.fullWidth = 8;
    frame.fullHeight = 20;
    SubTexture sub;
    sub.Assign(frame);
    EXPECT_EQ(sub.GetTexture(), page);
    EXPECT_FALSE(sub.OwnsTexture());
    EXPECT_EQ(sub.GetPageRect(), (RectI { 1, 2, 10, 12 }));
    EXPECT_EQ(sub.GetContentRect(), (RectF { 3, 4, 10, 12 }));
    EXPECT_EQ(sub.GetWidth(), 13.0f);  // grown to hold the frame's pixels
    EXPECT_EQ(sub.GetHeight(), 20.0f);

    auto failed = std::make_shared<Texture>("failed");
    failed->SetError("broken");
    sub.SetTexture(failed, { 9, 9, 9, 9 }, false);
    EXPECT_EQ(sub.GetPageRect(), (RectI { 1, 2, 10, 12 }));  // a failed texture leaves the rectangle

    auto owned = std::make_shared<Texture>("owned");
    owned->SetState(ResourceState::Loaded);
    sub.SetTexture(owned, { 0, 0, 4, 4 }, true);
    sub.SetState(ResourceState::Loading);
    sub.Unload();
    EXPECT_EQ(sub.GetTexture(), owned);  // nothing happens while loading
    sub.SetState(ResourceState::Loaded);
    sub.SetTexture(page, { 0, 0, 1, 1 }, false);
    EXPECT_EQ(owned->GetState(), ResourceState::Unloaded);  // the owned texture it replaced
    sub.SetTexture(owned, { 0, 0, 4, 4 }, true);
    sub.Unload();
    EXPECT_EQ(sub.GetState(), ResourceState::Unloaded);
    EXPECT_EQ(sub.GetTexture(), nullptr);
    EXPECT_FALSE(sub.OwnsTexture());
    EXPECT_EQ(page->GetState(), ResourceState::Loaded);  // shared pages are left alone
    EXPECT_EQ(sub.GetPageRect(), (RectI { 0, 0, 4, 4 }));
}

TEST_F(SubTextureTest, ComesFromImageFilesInLogicalUnits)
{
    RecordingRenderDevice device;
    AssetFolder folder(2.0f);
    folder.Convert("-size 64x32 xc:'#10203080'", "Images/Icon.png");
    folder.Convert("-size 50x40 xc:red", "Images/Trimmed.png");
    folder.Write("Images/Trimmed.image",
                 R"({"w": 100, "h": 80, "region": {"x": 10, "y": 5, "w": 50, "h": 40}, "scale": 2, "atlas": 3})");
    folder.Mount();

    const auto icon = Get("Images/Icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->GetState(), ResourceState::Loaded) << icon->GetErrorString().c_str();
    EXPECT_EQ(icon->GetWidth(), 32.0f);
    EXPECT_EQ(icon->GetHeight(), 16.0f);
    EXPECT_EQ(icon->GetContentRect(), (RectF { 0, 0, 32, 16 }));
    EXPECT_EQ(icon->GetImagePath(), "Images/Icon.png");
    ASSERT_NE(icon->GetTexture(), nullptr);
    EXPECT_TRUE(icon->OwnsTexture());
    EXPECT_EQ(icon->GetPageRect(), (RectI { 0, 0, 64, 32 }));
    EXPECT_EQ(icon->GetTexture()->GetImagePath(), "Images/Icon.png");

    const auto trimmed = Get("Images/Trimmed");
    ASSERT_EQ(trimmed->GetState(), ResourceState::Loaded);
    EXPECT_EQ(trimmed->GetWidth(), 50.0f);
    EXPECT_EQ(trimmed->GetHeight(), 40.0f);
    EXPECT_EQ(trimmed->GetContentRect(), (RectF { 5, 2.5f, 25, 20 }));
    EXPECT_EQ(trimmed->GetAtlasIndex(), 3);

    const std::shared_ptr<Texture> texture = icon->GetTexture();
    icon->Unload();
    EXPECT_EQ(texture->GetState(), ResourceState::Unloaded);  // an owned texture goes with it
    EXPECT_EQ(icon->GetWidth(), 32.0f);                       // the sizes stay
    EXPECT_EQ(Get("missing"), nullptr);
}

TEST_F(SubTextureTest, RegistrarsServeSubTexturesFromTheirAtlas)
{
    RecordingRenderDevice device;
    AssetFolder folder;
    folder.Write("Images/Ui.json", OneFrameAtlas("Button", "Pressed", 1));
    folder.Write("Images/Ui.ktx", Kest::Testing::MakeKtxRgba(64, 64));
    folder.Write("Images/More.json", OneFrameAtlas("Button", "Pressed", 7));
    folder.Write("Images/More.ktx", Kest::Testing::MakeKtxRgba(64, 64));
    folder.Write("Flat.json", OneFrameAtlas("Flat", "Thing", 9));
    folder.Write("Flat.ktx", Kest::Testing::MakeKtxRgba(16, 16));
    folder.Mount();

    const auto ui = Register("Images/Ui");
    ASSERT_EQ(ui->GetState(), ResourceState::Loaded);
    ASSERT_NE(ui->GetAtlas(), nullptr);
    Register("Images/More");
    Register("Flat");
    EXPECT_EQ(AtlasFrameRegistry::Instance().GetCount(), 3);

    const auto pressed = Get("Images/Button/Pressed");
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->GetState(), ResourceState::Loaded);
    EXPECT_EQ(pressed->GetPageRect().x, 1);  // the first registration wins
    EXPECT_EQ(pressed->GetTexture(), ui->GetAtlas()->GetPages()[0]);
    EXPECT_FALSE(pressed->OwnsTexture());
    EXPECT_TRUE(pressed->GetImagePath().IsEmpty());
    EXPECT_EQ(pressed->GetWidth(), 16.0f);  // page pixels, as the atlas gives them

    const auto flat = Get("Flat/Thing");  // an empty prefix: the whole name is looked up
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetPageRect().x, 9);

    ui->Unload();
    EXPECT_EQ(ui->GetAtlas(), nullptr);
    EXPECT_EQ(AtlasFrameRegistry::Instance().GetCount(), 2);
    AtlasFrame frame;
    ASSERT_TRUE(AtlasFrameRegistry::Instance().Find("Images/Button/Pressed", frame));
    EXPECT_EQ(frame.x, 7);
}

TEST_F(SubTextureTest, ARegistrarWhoseAtlasFailedIsLoadedAndRegistersNothing)
{
    AssetFolder folder;
    folder.Write("Broken.json", OneFrameAtlas("A", "B", 1));  // no page files
    folder.Mount();
    const auto registrar = Register("Broken");
    EXPECT_EQ(registrar->GetState(), ResourceState::Loaded);
    EXPECT_EQ(AtlasFrameRegistry::Instance().GetCount(), 0);

    const std::vector<Kest::T3ResourcePtr> resources { nullptr, registrar, std::make_shared<Texture>("t"), registrar };
    EXPECT_EQ(Kest::CollectTextureAtlasRegistrars(resources).size(), 2u);
}

TEST_F(SubTextureTest, ReportsFilesItCannotUse)
{
    RecordingRenderDevice device;
    AssetFolder folder;
    folder.Write("Junk.png", "not really a png file");
    folder.Write("Junk.image", R"({"w": 4, "h": 4})");
    folder.Write("Nothing.png", "not really a png file");
    folder.Mount();
    const auto junk = Get("Junk");
    ASSERT_NE(junk, nullptr);
    EXPECT_EQ(junk->GetState(), ResourceState::Failed);
    EXPECT_EQ(junk->GetErrorString(), "Failed loading image file.");

    Kest::StringT<char> error;
    EXPECT_EQ(Kest::SubTextureLoader().CreateResource(SubTexture::StaticMetainfo(), "Nothing", error), nullptr);
    EXPECT_EQ(error, "Sprite definition not available while actual image file is missing.");
}
