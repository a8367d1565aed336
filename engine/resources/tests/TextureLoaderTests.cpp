#include "AssetFolder.h"
#include "RecordingRenderDevice.h"

#include "engine/io/FileSystem.h"
#include "engine/io/Stream.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kest::PixelFormat;
using Kest::ResourceRegistry;
using Kest::ResourceState;
using Kest::StringT;
using Kest::Texture;
using Kest::TextureLoader;
using Kest::Testing::AssetFolder;
using Kest::Testing::RecordingRenderDevice;
using Kest::Testing::RecordingTexture2D;

namespace {

class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kest::SetMainThread();
        ResourceRegistry::Instance().Clear();
        ResourceRegistry::Instance().RegisterDefaultFactories();
        m_manager.RegisterLoader(Texture::StaticMetainfo(), std::make_unique<TextureLoader>());
    }
    void TearDown() override { ResourceRegistry::Instance().Clear(); }

    std::shared_ptr<Texture> Create(const char* name, std::string* error = nullptr)
    {
        TextureLoader loader;
        StringT<char> text;
        Kest::T3ResourcePtr resource = loader.CreateResource(Texture::StaticMetainfo(), name, text);
        if (error)
            *error = text.c_str();
        return std::static_pointer_cast<Texture>(resource);
    }

    // Loads through the typed manager at once, as a synchronous request does.
    std::shared_ptr<Texture> Load(const char* name)
    {
        return std::static_pointer_cast<Texture>(m_manager.GetResource(Texture::StaticMetainfo(), name));
    }

    static const RecordingTexture2D& Gpu(const Kest::Texture2D* texture)
    {
        return *static_cast<const RecordingTexture2D*>(texture);
    }

    Kest::T3ResourceManager m_manager;
};

}

TEST_F(TextureLoaderTest, ResolvesImageFilesByPriority)
{
    AssetFolder folder;
    for (const char* file : { "a.png", "a.jpg", "b_.png", "c^.jpg", "d.ktx", "d.dds", "d_alpha.ktx", "e.tga",
                              "e.webp", "f^.jpg", "f_.png", "f.ktx", "g_alpha.dds", "h.jpeg", "i.png.ktx" })
        folder.Write(file, "x");
    folder.Mount();
    struct Case { const char* name; bool found; const char* image; const char* alpha; };
    const Case cases[] = {
        { "a", true, "a.png", "" },
        { "b", true, "", "b_.png" },
        { "c", true, "c^.jpg", "" },
        { "d", true, "d.dds", "d_alpha.ktx" },      // ".dds" wins, alpha chosen apart
        { "e", true, "e.webp", "" },                // ".webp" comes before ".tga"
        { "f", true, "f^.jpg", "f_.png" },          // the pair comes before compressed files
        { "g", true, "", "g_alpha.dds" },
        { "h", false, "", "" },                     // ".jpeg" is not a texture file
        { "missing", false, "", "" },
    };
    for (const Case& c : cases) {
        StringT<char> image = "stale";
        StringT<char> alpha = "stale";
        EXPECT_EQ(TextureLoader::ResolveImageFiles(c.name, image, alpha), c.found) << c.name;
        EXPECT_EQ(image, c.image) << c.name;
        EXPECT_EQ(alpha, c.alpha) << c.name;
    }
}

TEST_F(TextureLoaderTest, KnowsTheSizeBeforeDecoding)
{
    AssetFolder folder(2.0f);
    folder.Convert("-size 300x200 xc:red", "photo.png");
    folder.Convert("-size 30x20 xc:red", "sized.png");
    folder.Write("sized.image", R"({"w": 100, "h": 60, "scale": 3})");
    folder.Convert("-size 20x10 xc:gray -colorspace gray", "mask_.png");
    folder.Write("packed.ktx", Kest::Testing::MakeKtxRgba(256, 128));
    folder.Write("odd.ktx", Kest::Testing::MakeKtxRgba(300, 200));
    folder.Write("broken.png", "not a png at all, just text");
    folder.Mount();

    struct Case { const char* name; int32_t width; int32_t height; float scale; };
    const Case cases[] = {
        { "photo", 512, 256, 2.0f },   // header and mount scale
        { "sized", 128, 64, 3.0f },    // the side file wins over the header
        { "mask", 32, 16, 2.0f },      // an alpha file alone gives the size
        { "packed", 256, 128, 1.0f },  // compressed: exact size, scale untouched
    };
    for (const Case& c : cases) {
        std::string error;
        const std::shared_ptr<Texture> texture = Create(c.name, &error);
        ASSERT_NE(texture, nullptr) << c.name << ": " << error;
        EXPECT_EQ(texture->GetState(), ResourceState::Created);
        EXPECT_EQ(texture->GetName(), c.name);
        EXPECT_EQ(texture->GetWidth(), c.width) << c.name;
        EXPECT_EQ(texture->GetHeight(), c.height) << c.name;
        EXPECT_EQ(texture->GetScale(), c.scale) << c.name;
    }
    std::string error;
    EXPECT_EQ(Create("odd", &error), nullptr);
    EXPECT_EQ(error, "Invalid image size: Only power of two supported.");
    EXPECT_EQ(Create("broken", &error), nullptr);
    EXPECT_EQ(error, "Texture definition not available while actual image file is missing.");
    EXPECT_EQ(Create("missing", &error), nullptr);
    EXPECT_EQ(error, "");
    StringT<char> text;
    EXPECT_EQ(TextureLoader().CreateResource(Kest::SubTexture::StaticMetainfo(), "photo", text), nullptr);
}

TEST_F(TextureLoaderTest, LoadsPlainAndCompositeImages)
{
    RecordingRenderDevice device;
    AssetFolder folder;
    folder.Convert("-size 3x2 xc:'#10203080'", "plain.png");
    folder.Convert("-size 4x4 xc:'#C02010' -quality 100", "pair^.jpg");
    folder.Convert("-size 4x4 xc:'gray(77)' -colorspace gray -define png:color-type=0", "pair_.png");
    folder.Convert("-size 2x2 xc:'gray(200)' -colorspace gray -define png:color-type=0", "mask_.png");
    folder.Mount();

    const std::shared_ptr<Texture> plain = Load("plain");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->GetState(), ResourceState::Loaded) << plain->GetErrorString().c_str();
    EXPECT_EQ(Gpu(plain->GetColorTexture()).Description().format, PixelFormat::ABGR8888);
    EXPECT_EQ(plain->GetContentRect(), (Kest::RectI { 0, 0, 3, 2 }));
    EXPECT_EQ(plain->GetWidth(), 4);

    const std::shared_ptr<Texture> pair = Load("pair");
    ASSERT_EQ(pair->GetState(), ResourceState::Loaded) << pair->GetErrorString().c_str();
    const auto& pairUpload = Gpu(pair->GetColorTexture()).Uploads().at(0);
    EXPECT_EQ(Gpu(pair->GetColorTexture()).Description().format, PixelFormat::ABGR8888);
    EXPECT_NEAR(pairUpload.firstRow[0], 0xC0, 4);  // R from the JPEG
    EXPECT_EQ(pairUpload.firstRow[3], 77);         // A from the PNG

    const std::shared_ptr<Texture> mask = Load("mask");
    ASSERT_EQ(mask->GetState(), ResourceState::Loaded) << mask->GetErrorString().c_str();
    const auto& maskUpload = Gpu(mask->GetColorTexture()).Uploads().at(0);
    EXPECT_EQ(Gpu(mask->GetColorTexture()).Description().format, PixelFormat::ARGB8888);
    EXPECT_EQ(std::vector<uint8_t>(maskUpload.firstRow.begin(), maskUpload.firstRow.begin() + 8),
              (std::vector<uint8_t> { 255, 255, 255, 200, 255, 255, 255, 200 }));
}

TEST_F(TextureLoaderTest, ConvertsImagesTheDeviceCannotTake)
{
    // Like the GL device: "RGB888" textures are never supported.
    RecordingRenderDevice device({ PixelFormat::BGR888, PixelFormat::ABGR8888 });
    AssetFolder folder;
    folder.Convert("-size 2x2 xc:'#102030' -compress None", "targa.tga");
    folder.Mount();
    const std::shared_ptr<Texture> texture = Load("targa");
    ASSERT_EQ(texture->GetState(), ResourceState::Loaded) << texture->GetErrorString().c_str();
    const RecordingTexture2D& gpu = Gpu(texture->GetColorTexture());
    EXPECT_EQ(gpu.Description().format, PixelFormat::BGR888);
    EXPECT_EQ(gpu.Uploads().at(0).firstRow[0], 0x10);
}

TEST_F(TextureLoaderTest, LoadsCompressedFilesWithTheirAlpha)
{
    RecordingRenderDevice device({ PixelFormat::ABGR8888, PixelFormat::DXT1_RGB });
    AssetFolder folder;
    folder.Write("gpu.ktx", Kest::Testing::MakeKtxRgba(8, 8, 4));
    folder.Write("gpu_alpha.ktx", Kest::Testing::MakeKtxRgba(8, 8, 1));
    folder.Convert("-size 8x8 xc:red -define dds:compression=dxt1 -define dds:mipmaps=0", "block.dds");
    folder.Convert("-size 8x8 xc:'#FF000080' -alpha set -define dds:compression=dxt5 -define dds:mipmaps=0", "dxt5.dds");
    folder.Mount();

    const std::shared_ptr<Texture> gpu = Load("gpu");
    ASSERT_EQ(gpu->GetState(), ResourceState::Loaded) << gpu->GetErrorString().c_str();
    EXPECT_EQ(Gpu(gpu->GetColorTexture()).Uploads().size(), 4u);  // every mip level
    ASSERT_NE(gpu->GetAlphaTexture(), nullptr);
    EXPECT_EQ(Gpu(gpu->GetAlphaTexture()).Uploads().size(), 1u);

    const std::shared_ptr<Texture> block = Load("block");
    ASSERT_EQ(block->GetState(), ResourceState::Loaded) << block->GetErrorString().c_str();
    EXPECT_EQ(Gpu(block->GetColorTexture()).Description().format, PixelFormat::DXT1_RGB);
    EXPECT_EQ(block->GetAlphaTexture(), nullptr);

    const std::shared_ptr<Texture> dxt5 = Load("dxt5");
    EXPECT_EQ(dxt5->GetState(), ResourceState::Failed);
    EXPECT_EQ(dxt5->GetErrorString(), "Unsupported texture format.");
}

TEST_F(TextureLoaderTest, ReportsWhyALoadFailed)
{
    RecordingRenderDevice device;
    AssetFolder folder;
    folder.Write("corrupt.png", "\x89PNG\r\n\x1a\n and then nothing of use at all");
    folder.Write("corrupt.image", R"({"w": 4, "h": 4})");
    std::string badKtx = Kest::Testing::MakeKtxRgba(4, 4);
    badKtx[12] = '\x09';
    folder.Write("badktx.ktx", badKtx);
    folder.Write("badktx.image", R"({"w": 4, "h": 4})");
    folder.Convert("-size 4x4 xc:'#C02010'", "rgbalpha^.jpg");
    folder.Convert("-size 4x4 xc:'#C0201080'", "rgbalpha_.png");  // not a grey mask
    folder.Mount();

    struct Case { const char* name; const char* error; };
    const Case cases[] = {
        // The compressed fallback finds no KTX or DDS data: the decode text stays.
        { "corrupt", "Failed loading image file." },
        // A texture-image reader ran: its text replaces the decode text.
        { "badktx", "Invalid endianness." },
        { "rgbalpha", "Failed composing image." },
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Texture> texture = Load(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->GetState(), ResourceState::Failed) << c.name;
        EXPECT_EQ(texture->GetErrorString(), c.error) << c.name;
    }
}

TEST(NextPowerOfTwo, RoundsUp)
{
    struct Case { int32_t n; int32_t expected; };
    const Case cases[] = { { -5, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 100, 128 }, { 128, 128 },
                           { 300, 512 }, { 1 << 30, 1 << 30 } };
    for (const Case& c : cases)
        EXPECT_EQ(Kest::NextPowerOfTwo(c.n), c.expected) << c.n;
}

namespace {

// Lists files that must be downloaded before they can be opened.
class DownloadLaterFileSystem : public Kest::FileSystem {
public:
    explicit DownloadLaterFileSystem(std::vector<StringT<char>> files) : m_files(std::move(files)) {}

    bool ListFiles(std::vector<StringT<char>>& out) override
    {
        out.insert(out.end(), m_files.begin(), m_files.end());
        return true;
    }
    Kest::FileStatus GetFileStatus(const StringT<char>& path) override
    {
        for (const StringT<char>& file : m_files)
            if (file == path)
                return Kest::FileStatus::NeedsDownload;
        return Kest::FileStatus::Missing;
    }
    std::unique_ptr<Kest::Stream> OpenFile(const StringT<char>&) override { return nullptr; }

private:
    std::vector<StringT<char>> m_files;
};

}

TEST_F(TextureLoaderTest, ResolvesFilesThatAreHereOrCanBeDownloaded)
{
    AssetFolder folder;
    folder.Write("here.png", "x");
    folder.Mount();
    DownloadLaterFileSystem remote({ "later.png", "pair_.png" });
    folder.Root().Mount(&remote, 1.0f);

    struct Case { const char* image; const char* alpha; bool ok; std::vector<std::string> missing; const char* error; };
    const Case cases[] = {
        { "here.png", "", true, {}, "" },
        { "later.png", "pair_.png", true, { "later.png", "pair_.png" }, "" },
        { "gone.png", "", false, {}, "Failed resolving image file." },
        { "here.png", "gone_.png", false, {}, "Failed resolving alpha file." },
        { "", "pair_.png", true, { "pair_.png" }, "" },
    };
    for (const Case& c : cases) {
        Texture texture("t");
        std::vector<StringT<char>> missing;
        EXPECT_EQ(Kest::ResolveTextureFiles(texture, c.image, c.alpha, missing), c.ok) << c.image << c.alpha;
        std::vector<std::string> names;
        for (const StringT<char>& name : missing)
            names.push_back(name.c_str());
        EXPECT_EQ(names, c.missing) << c.image << c.alpha;
        EXPECT_EQ(texture.GetErrorString(), c.error) << c.image << c.alpha;
    }
}
