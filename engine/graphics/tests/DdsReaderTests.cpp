#include "engine/graphics/DdsReader.h"
#include "engine/io/MemoryStream.h"
#include "engine/graphics/TextureImage.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using Kest::PixelFormat;
using Kest::TextureImage;
using Kest::TextureInfo;
using Kest::TextureKind;
using Kest::Testing::TempDir;

namespace {

// File offsets (the header's own offsets plus the 4-byte magic).
constexpr size_t kMipCountAt = 4 + 24;
constexpr size_t kWidthAt = 4 + 12;
constexpr size_t kFlagsAt = 4 + 76;
constexpr size_t kFourCCAt = 4 + 80;
constexpr size_t kCaps2At = 4 + 108;
constexpr size_t kDataAt = 128;

std::string MakeDds(const TempDir& dir, const std::string& arguments)
{
    const std::string path = dir / "texture.dds";
    EXPECT_EQ(Kest::Testing::RunCommand("convert " + arguments + " '" + path + "'"), 0) << arguments;
    return TempDir::ReadFile(path);
}

void PutWord(std::string& file, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct ReadResult {
    bool ok { false };
    TextureImage image;
    std::string error;
};

ReadResult Read(const std::string& file)
{
    Kest::MemoryStream stream(file.data(), static_cast<int32_t>(file.size()));
    ReadResult result;
    Kest::StringT<char> error;
    result.ok = Kest::ReadDds(result.image, stream, &error);
    result.error = error.c_str();
    return result;
}

}

TEST(DdsReader, RecognisesTheMagic)
{
    EXPECT_TRUE(Kest::IsDds(reinterpret_cast<const uint8_t*>("DDS |"), 5));
    EXPECT_FALSE(Kest::IsDds(reinterpret_cast<const uint8_t*>("DDS "), 3));
    EXPECT_FALSE(Kest::IsDds(reinterpret_cast<const uint8_t*>("DDSX"), 4));
    EXPECT_FALSE(Kest::IsDds(nullptr, 4));
}

TEST(DdsReader, ReadsEveryMipLevelOfRealFiles)
{
    TempDir dir;
    struct Case { const char* compression; PixelFormat format; int32_t blockBytes; };
    const Case cases[] = {
        { "dxt1", PixelFormat::DXT1_RGB, 8 },
        { "dxt5", PixelFormat::DXT5_RGBA, 16 },
    };
    for (const Case& c : cases) {
        const std::string file = MakeDds(dir, std::string("-size 8x8 plasma:fractal -seed 5 -alpha set -define dds:compression=")
                                             + c.compression + " -define dds:mipmaps=3");
        const ReadResult result = Read(file);
        ASSERT_TRUE(result.ok) << c.compression << ": " << result.error;
        EXPECT_EQ(result.image.kind, TextureKind::TwoDimensional);
        EXPECT_EQ(result.image.format, c.format);
        EXPECT_EQ(result.image.width, 8);
        EXPECT_EQ(result.image.height, 8);
        EXPECT_EQ(result.image.depth, 0);
        ASSERT_EQ(result.image.levels.size(), 4u) << c.compression;  // the full level and three mipmaps
        const int32_t sides[] = { 8, 4, 2, 1 };
        size_t offset = kDataAt;
        for (size_t i = 0; i < 4; ++i) {
            const auto& level = result.image.levels[i];
            const int32_t blocks = ((sides[i] + 3) / 4) * ((sides[i] + 3) / 4);
            EXPECT_EQ(level.width, sides[i]);
            EXPECT_EQ(level.height, sides[i]);
            ASSERT_EQ(level.byteSize, blocks * c.blockBytes) << i;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(level.data.get()), static_cast<size_t>(level.byteSize)),
                      file.substr(offset, static_cast<size_t>(level.byteSize))) << i;
            offset += static_cast<size_t>(level.byteSize);
        }
        Kest::MemoryStream stream(file.data(), static_cast<int32_t>(file.size()));
        TextureInfo info;
        ASSERT_TRUE(Kest::ReadDdsInfo(stream, &info));
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.levelCount, 4);
        EXPECT_EQ(info.kind, TextureKind::TwoDimensional);
    }
}

TEST(DdsReader, SmallLevelsNeverGoBelowOnePixel)
{
    TempDir dir;
    std::string file = MakeDds(dir, "-size 2x2 xc:red -define dds:compression=dxt1 -define dds:mipmaps=1");
    file.resize(kDataAt + 8);
    PutWord(file, kMipCountAt, 3);
    file += std::string(16, '\x55');
    const ReadResult result = Read(file);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.image.levels.size(), 3u);
    const int32_t sides[] = { 2, 1, 1 };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.image.levels[i].width, sides[i]);
        EXPECT_EQ(result.image.levels[i].height, sides[i]);
        EXPECT_EQ(result.image.levels[i].byteSize, 8);
    }
}

TEST(DdsReader, ReportsWhatItCannotRead)
{
    TempDir dir;
    const std::string good = MakeDds(dir, "-size 4x4 xc:red -define dds:compression=dxt1 -define dds:mipmaps=0");
    ASSERT_TRUE(Read(good).ok);
    struct Case { const char* what; std::string file; const char* error; };
    auto changed = [&good](size_t at, uint32_t value) {
        std::string file = good;
        PutWord(file, at, value);
        return file;
    };
    const Case cases[] = {
        { "magic", "DDT " + good.substr(4), "Not a DirectDraw Surface file." },
        { "short header", good.substr(0, 100), "Not a DirectDraw Surface file." },
        { "cube", changed(kCaps2At, 0x200), "Cubemap and volume textures not supported." },
        { "volume", changed(kCaps2At, 0x200000) , "" },  // a volume flag without depth is read
        { "no FourCC", changed(kFlagsAt, 0x40), "FourCC expected." },
        { "ATI2", good.substr(0, kFourCCAt) + "ATI2" + good.substr(kFourCCAt + 4), "Format not supported." },
        { "short data", good.substr(0, good.size() - 1), "Failed reading stream." },
        // A header promising gigabytes fails without allocating them.
        { "huge", changed(kWidthAt, 0x7FFFFFF0), "Failed reading stream." },
        { "many levels", changed(kMipCountAt, 0x10000), "Invalid number of mipmap levels." },
        // Sizes whose level size would wrap around to nothing.
        { "width 2^32-1", changed(kWidthAt, 0xFFFFFFFF), "Invalid texture size." },
        { "height 2^32-4", changed(kWidthAt - 4, 0xFFFFFFFC), "Invalid texture size." },
        { "width 2^31", changed(kWidthAt, 0x80000000), "Invalid texture size." },
    };
    for (const Case& c : cases) {
        const ReadResult result = Read(c.file);
        EXPECT_EQ(result.ok, *c.error == 0) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
    }

    std::string volume = changed(kCaps2At, 0x200000);
    PutWord(volume, 4 + 20, 2);  // depth 2
    EXPECT_EQ(Read(volume).error, "Cubemap and volume textures not supported.");

    // DXT3 has 16-byte blocks: the DXT1 file's 8 bytes are too few until 8 more follow.
    std::string dxt3 = good.substr(0, kFourCCAt) + "DXT3" + good.substr(kFourCCAt + 4);
    EXPECT_EQ(Read(dxt3).error, "Failed reading stream.");
    const ReadResult longer = Read(dxt3 + std::string(8, '\x11'));
    ASSERT_TRUE(longer.ok) << longer.error;
    EXPECT_EQ(longer.image.format, PixelFormat::DXT3_RGBA);
    EXPECT_EQ(longer.image.levels[0].byteSize, 16);

    std::string withAlpha = changed(kFlagsAt, 0x5);
    EXPECT_EQ(Read(withAlpha).image.format, PixelFormat::DXT1_RGBA);
    Kest::MemoryStream stream(withAlpha.data(), static_cast<int32_t>(withAlpha.size()));
    TextureInfo info;
    ASSERT_TRUE(Kest::ReadDdsInfo(stream, &info));
    EXPECT_EQ(info.format, PixelFormat::DXT1_RGBA);
    EXPECT_EQ(info.levelCount, 1);

    // Both sides near 2^32: the DXT5 level size would wrap to 0 and read as an
    // empty level of a -1 x -1 image.
    std::string wrapping = good.substr(0, kFourCCAt) + "DXT5" + good.substr(kFourCCAt + 4);
    PutWord(wrapping, kWidthAt, 0xFFFFFFFD);
    PutWord(wrapping, kWidthAt - 4, 0xFFFFFFFD);
    const ReadResult wrapped = Read(wrapping);
    EXPECT_FALSE(wrapped.ok);
    EXPECT_EQ(wrapped.error, "Invalid texture size.");
    EXPECT_TRUE(wrapped.image.levels.empty());
    Kest::MemoryStream wrappingStream(wrapping.data(), static_cast<int32_t>(wrapping.size()));
    EXPECT_FALSE(Kest::ReadDdsInfo(wrappingStream, &info));
}
