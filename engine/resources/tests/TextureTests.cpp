#include "RecordingRenderDevice.h"

#include "engine/graphics/ImageData.h"
#include "engine/resources/Texture.h"
#include "engine/graphics/TextureImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Kest::ImageData;
using Kest::PixelFormat;
using Kest::RectI;
using Kest::ResourceState;
using Kest::Texture;
using Kest::TextureImage;
using Kest::Testing::RecordingRenderDevice;
using Kest::Testing::RecordingTexture2D;

namespace {

ImageData Image(int32_t width, int32_t height, PixelFormat format, uint8_t fill = 0x5A)
{
    ImageData image(width, height, format);
    if (image.GetPixels())
        std::memset(image.GetPixels(), fill, static_cast<size_t>(image.GetByteSize()));
    return image;
}

// A compressed image with the given level sizes, each holding a few bytes.
TextureImage Compressed(std::initializer_list<int32_t> sides, PixelFormat format = PixelFormat::DXT5_RGBA)
{
    TextureImage image;
    image.width = image.height = *sides.begin();
    image.kind = Kest::TextureKind::TwoDimensional;
    image.format = format;
    for (int32_t side : sides) {
        Kest::TextureLevel level;
        level.width = level.height = side;
        level.byteSize = 16;
        level.data.reset(static_cast<uint8_t*>(std::calloc(16, 1)));
        image.levels.push_back(std::move(level));
    }
    return image;
}

const RecordingTexture2D& Recorded(const std::shared_ptr<Kest::Texture2D>& texture)
{
    return static_cast<const RecordingTexture2D&>(*texture);
}

}

TEST(Texture, PadsImagesToPowerOfTwoWithASubImageUpload)
{
    RecordingRenderDevice device;
    Texture texture("ui/panel");
    ASSERT_TRUE(texture.CreateFromImage(Image(100, 60, PixelFormat::ARGB8888)));
    EXPECT_EQ(texture.GetState(), ResourceState::Loaded);
    EXPECT_EQ(texture.GetWidth(), 128);
    EXPECT_EQ(texture.GetHeight(), 64);
    EXPECT_EQ(texture.GetContentRect(), (RectI { 0, 0, 100, 60 }));
    const RecordingTexture2D& gpu = Recorded(texture.GetColorTextureRef());
    EXPECT_EQ(gpu.Description().format, PixelFormat::ARGB8888);
    EXPECT_FALSE(gpu.Description().mipmaps);
    ASSERT_EQ(gpu.Uploads().size(), 1u);
    EXPECT_FALSE(gpu.Uploads()[0].whole);
    EXPECT_EQ(gpu.Uploads()[0].width, 100);
    EXPECT_EQ(gpu.Uploads()[0].height, 60);

    // An exact size goes up whole.
    ASSERT_TRUE(texture.CreateFromImage(Image(64, 32, PixelFormat::ABGR8888)));
    const RecordingTexture2D& exact = Recorded(texture.GetColorTextureRef());
    ASSERT_EQ(exact.Uploads().size(), 1u);
    EXPECT_TRUE(exact.Uploads()[0].whole);
    EXPECT_EQ(exact.Uploads()[0].byteSize, 64 * 32 * 4);
    EXPECT_EQ(texture.GetMemorySize(), 64 * 32 * 4);
    texture.Unload();
    EXPECT_EQ(texture.GetState(), ResourceState::Unloaded);
    EXPECT_EQ(texture.GetMemorySize(), 0);
    EXPECT_EQ(texture.GetColorTexture(), nullptr);
}

TEST(Texture, AlignsRowsToWhatTheirLengthAllows)
{
    RecordingRenderDevice device;
    struct Case { PixelFormat format; int32_t width; int32_t alignment; };
    const Case cases[] = {
        { PixelFormat::RGB888, 3, 1 },     // 9 bytes
        { PixelFormat::RGB565, 2, 4 },     // 4 bytes
        { PixelFormat::RGB565, 3, 2 },     // 6 bytes
        { PixelFormat::BGR888, 4, 4 },     // 12 bytes
        { PixelFormat::A8, 5, 1 },
        { PixelFormat::A8, 6, 2 },
        { PixelFormat::ABGR8888, 3, 4 },
        { PixelFormat::RGBA4444, 1, 2 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kest::GetUploadRowAlignment(c.format, c.width), c.alignment);
        Texture texture;
        ASSERT_TRUE(texture.CreateFromImage(Image(c.width, 3, c.format)));
        EXPECT_EQ(Recorded(texture.GetColorTextureRef()).Uploads()[0].alignment, c.alignment)
            << Kest::GetTextureFormatName(c.format) << " " << c.width;
    }
    EXPECT_EQ(Kest::GetUploadRowAlignment(PixelFormat::DXT1_RGB, 3), 4);
}

TEST(Texture, ConvertsToTheOtherChannelOrderWhenTheDeviceNeedsIt)
{
    RecordingRenderDevice device({ PixelFormat::ARGB8888, PixelFormat::RGB888 });
    Texture texture;
    ImageData image = Image(1, 1, PixelFormat::ABGR8888);
    image.GetPixels()[0] = 10;  // R
    image.GetPixels()[2] = 30;  // B
    ASSERT_TRUE(texture.CreateFromImage(image));
    const RecordingTexture2D& gpu = Recorded(texture.GetColorTextureRef());
    EXPECT_EQ(gpu.Description().format, PixelFormat::ARGB8888);
    EXPECT_EQ(gpu.Uploads()[0].firstRow[0], 30);  // B first now

    Texture grey;
    EXPECT_FALSE(grey.CreateFromImage(Image(2, 2, PixelFormat::A8)));
    EXPECT_EQ(grey.GetState(), ResourceState::Failed);
    EXPECT_EQ(grey.GetErrorString(), "Unsupported image format.");
}

TEST(Texture, RecordsEachUploadFailure)
{
    RecordingRenderDevice device({ PixelFormat::ARGB8888 });
    Texture texture;
    EXPECT_EQ(texture.CreateGpuTexture(ImageData(), PixelFormat::ARGB8888, nullptr), nullptr);
    EXPECT_EQ(texture.GetErrorString(), "Null image.");
    EXPECT_EQ(texture.CreateGpuTexture(Image(2, 2, PixelFormat::RGB888), PixelFormat::RGB888, nullptr), nullptr);
    EXPECT_EQ(texture.GetErrorString(), "Unsupported texture format: RGB888");
    device.FailCreation(true);
    EXPECT_EQ(texture.CreateGpuTexture(Image(2, 2, PixelFormat::ARGB8888), PixelFormat::ARGB8888, nullptr), nullptr);
    EXPECT_EQ(texture.GetErrorString(), "Failed creating Texture2D.");
    device.FailCreation(false);
    device.FailUploads(true);
    RectI content { 7, 7, 7, 7 };
    EXPECT_EQ(texture.CreateGpuTexture(Image(2, 2, PixelFormat::ARGB8888), PixelFormat::ARGB8888, &content), nullptr);
    EXPECT_EQ(texture.GetErrorString(), "Failed uploading GPU data.");
    EXPECT_EQ(content, (RectI { 7, 7, 7, 7 }));
    EXPECT_EQ(texture.GetState(), ResourceState::Failed);
}

TEST(Texture, UploadsMipLevelsOnlyForAnExactLargestLevel)
{
    RecordingRenderDevice device({ PixelFormat::DXT5_RGBA });
    struct Case { TextureImage image; bool mipmapped; size_t uploads; bool whole; };
    Case cases[] = {
        { Compressed({ 256 }), false, 1, true },
        { Compressed({ 256, 128, 64, 32 }), true, 4, true },
        { Compressed({ 200, 100 }), false, 1, false },
    };
    for (Case& c : cases) {
        Texture texture;
        ASSERT_TRUE(texture.CreateFromTextureImage(c.image)) << texture.GetErrorString().c_str();
        const RecordingTexture2D& gpu = Recorded(texture.GetColorTextureRef());
        EXPECT_EQ(gpu.Description().mipmaps, c.mipmapped) << c.image.width;
        ASSERT_EQ(gpu.Uploads().size(), c.uploads) << c.image.width;
        for (size_t i = 0; i < c.uploads; ++i) {
            EXPECT_EQ(gpu.Uploads()[i].level, static_cast<int32_t>(i));
            EXPECT_EQ(gpu.Uploads()[i].whole, c.whole);
            EXPECT_EQ(gpu.Uploads()[i].alignment, 4);  // a cleared alignment becomes GL's default
        }
        EXPECT_EQ(texture.GetWidth(), 256);
        EXPECT_EQ(texture.GetContentRect(), (RectI { 0, 0, c.image.width, c.image.height }));
        EXPECT_EQ(texture.GetState(), ResourceState::Loaded);
    }
}

TEST(Texture, RefusesTextureImagesItCannotUse)
{
    RecordingRenderDevice device({ PixelFormat::DXT5_RGBA });
    TextureImage cube = Compressed({ 4 });
    cube.kind = Kest::TextureKind::CubeMap;
    TextureImage noLevels = Compressed({ 4 });
    noLevels.levels.clear();
    TextureImage missingData = Compressed({ 4, 2 });
    missingData.levels[1].data.reset();
    struct Case { TextureImage* image; std::string error; };
    TextureImage empty;
    TextureImage dxt1 = Compressed({ 4 }, PixelFormat::DXT1_RGB);
    const Case cases[] = {
        { &empty, "Null image." },
        { &cube, "Invalid texture type: Only 2D textures supported." },
        { &dxt1, "Unsupported texture format." },
        { &noLevels, "Missing mipmap level images." },
        { &missingData, "Source texture image is missing mip level." },
    };
    for (const Case& c : cases) {
        Texture texture;
        EXPECT_FALSE(texture.CreateFromTextureImage(*c.image)) << c.error;
        EXPECT_EQ(texture.GetErrorString(), c.error.c_str());
        EXPECT_EQ(texture.GetState(), ResourceState::Failed);
    }

    Texture both;
    EXPECT_FALSE(both.CreateFromTextureImages(TextureImage(), TextureImage()));
    EXPECT_EQ(both.GetState(), ResourceState::Unloaded);
    EXPECT_TRUE(both.GetErrorString().IsEmpty());

    Texture alphaOnly;
    ASSERT_TRUE(alphaOnly.CreateFromTextureImages(TextureImage(), Compressed({ 16 })));
    EXPECT_EQ(alphaOnly.GetColorTexture(), nullptr);
    EXPECT_NE(alphaOnly.GetAlphaTexture(), nullptr);
    EXPECT_EQ(alphaOnly.GetWidth(), 16);
    EXPECT_EQ(alphaOnly.GetContentRect(), RectI {});  // only the colour texture fills it
}

TEST(Texture, SizesMustBePowersOfTwo)
{
    Texture texture;
    ASSERT_TRUE(texture.SetSize(64, 1));
    for (const auto& [w, h] : { std::pair { 0, 64 }, std::pair { 96, 64 }, std::pair { 64, -64 } }) {
        EXPECT_FALSE(texture.SetSize(w, h));
        EXPECT_EQ(texture.GetErrorString(), "Invalid image size: Only power of two supported.");
        EXPECT_EQ(texture.GetWidth(), 64);
        EXPECT_EQ(texture.GetHeight(), 1);
    }
}

TEST(Texture, NamesFormatsAndKnowsItsRecord)
{
    struct Case { int32_t code; const char* name; };
    const Case cases[] = { { 0, "no_format" }, { 1, "ARGB8888" }, { 11, "A8" }, { 19, "DXT5_RGBA" },
                           { 25, "PVRTC2_4BPP_RGBA" }, { 26, "no_format" }, { -1, "no_format" } };
    for (const Case& c : cases)
        EXPECT_STREQ(Kest::GetTextureFormatName(static_cast<PixelFormat>(c.code)), c.name);
    Texture texture;
    EXPECT_STREQ(texture.GetMetainfo()->name, "Texture");
    EXPECT_STREQ(texture.GetMetainfo()->parent->name, "T3ResourceBase");
    EXPECT_EQ(texture.GetMemorySize(), 0);
    EXPECT_EQ(texture.GetScale(), 1.0f);
    EXPECT_FALSE(Kest::IsTextureFormatSupported(PixelFormat::ARGB8888));  // no device
    RecordingRenderDevice device({ PixelFormat::A8 });
    EXPECT_TRUE(Kest::IsTextureFormatSupported(PixelFormat::A8));
    EXPECT_FALSE(Kest::IsTextureFormatSupported(PixelFormat::ARGB8888));
}
