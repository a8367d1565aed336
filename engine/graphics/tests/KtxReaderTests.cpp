#include "engine/graphics/KtxReader.h"
#include "engine/io/MemoryStream.h"
#include "engine/graphics/TextureImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Kest::PixelFormat;
using Kest::TextureImage;
using Kest::TextureInfo;
using Kest::TextureKind;

namespace {

constexpr uint32_t kUnsignedByte = 0x1401;
constexpr uint32_t kRgba = 0x1908;

// Builds KTX 1.1 files byte by byte.
struct KtxBuilder {
    std::string identifier { "\xABKTX 11\xBB\r\n\x1A\n", 12 };
    uint32_t endianness { 0x04030201 };
    uint32_t glType { kUnsignedByte };
    uint32_t glFormat { kRgba };
    uint32_t glInternalFormat { kRgba };
    uint32_t width { 4 };
    uint32_t height { 4 };
    uint32_t depth { 0 };
    uint32_t arrayElements { 0 };
    uint32_t faces { 1 };
    uint32_t levels { 1 };
    std::string keyValueData;
    // Per level: the imageSize field and the bytes that follow it.
    std::vector<std::pair<uint32_t, std::string>> levelData;

    static std::string Word(uint32_t value)
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    }

    std::string Build() const
    {
        std::string file = identifier + Word(endianness) + Word(glType) + Word(1) + Word(glFormat)
            + Word(glInternalFormat) + Word(glFormat) + Word(width) + Word(height) + Word(depth)
            + Word(arrayElements) + Word(faces) + Word(levels) + Word(static_cast<uint32_t>(keyValueData.size()))
            + keyValueData;
        for (const auto& [size, bytes] : levelData)
            file += Word(size) + bytes;
        return file;
    }
};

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
    result.ok = Kest::ReadKtx(result.image, stream, &error);
    result.error = error.c_str();
    return result;
}

std::string LevelBytes(const Kest::TextureLevel& level, int32_t count)
{
    return std::string(reinterpret_cast<const char*>(level.data.get()), static_cast<size_t>(count));
}

}

TEST(KtxReader, RecognisesTheIdentifier)
{
    const std::string file = KtxBuilder().Build();
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_TRUE(Kest::IsKtx(bytes, 12));
    EXPECT_FALSE(Kest::IsKtx(bytes, 11));
    EXPECT_FALSE(Kest::IsKtx(nullptr, 64));
    EXPECT_FALSE(Kest::IsKtx(reinterpret_cast<const uint8_t*>("\xABKTX 10\xBB\r\n\x1A\n"), 12));
}

TEST(KtxReader, MapsGLFormatsToTextureFormats)
{
    struct Case { uint32_t internalFormat; uint32_t type; PixelFormat expected; };
    const Case cases[] = {
        { 0x80E1, kUnsignedByte, PixelFormat::ARGB8888 },
        { kRgba, kUnsignedByte, PixelFormat::ABGR8888 },
        { 0x8058, kUnsignedByte, PixelFormat::ABGR8888 },
        { kRgba, 0x8033, PixelFormat::RGBA4444 },
        { kRgba, 0x8034, PixelFormat::RGBA5551 },
        { 0x1907, kUnsignedByte, PixelFormat::BGR888 },
        { 0x1907, 0x8363, PixelFormat::RGB565 },
        { 0x1906, kUnsignedByte, PixelFormat::A8 },
        { 0x803C, kUnsignedByte, PixelFormat::A8 },
        { 0x8D64, 0, PixelFormat::ETC1_RGB },
        { 0x83F1, 0x1234, PixelFormat::DXT1_RGBA },  // compressed: the type is not looked at
        { 0x83F3, 0, PixelFormat::DXT5_RGBA },
        { 0x8C00, 0, PixelFormat::PVRTC1_4BPP_RGB },
        { 0x9138, 0, PixelFormat::PVRTC2_4BPP_RGBA },
        { kRgba, 0x1406, PixelFormat::None },         // FLOAT
        { 0x1906, 0x8033, PixelFormat::None },
        { 0x8D9F, 0, PixelFormat::None },
    };
    for (const Case& c : cases) {
        Kest::KtxHeader header;
        header.glInternalFormat = c.internalFormat;
        header.glType = c.type;
        EXPECT_EQ(Kest::KtxFormatFromGL(header), c.expected) << std::hex << c.internalFormat << " " << c.type;
    }
}

TEST(KtxReader, ReadsLevelsHalvingTheirSize)
{
    KtxBuilder ktx;
    ktx.glType = 0x8033;  // RGBA, UNSIGNED_SHORT_4_4_4_4
    ktx.width = 4;
    ktx.height = 2;
    ktx.levels = 3;
    ktx.keyValueData = std::string("\x0C\0\0\0KTXorient\0\0\0", 16);
    ktx.levelData = { { 16, std::string(16, 'a') }, { 4, "bbbb" }, { 2, std::string("cc\0\0", 4) } };
    const ReadResult result = Read(ktx.Build());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.image.format, PixelFormat::RGBA4444);
    EXPECT_EQ(result.image.kind, TextureKind::TwoDimensional);
    EXPECT_EQ(result.image.rowAlignment, 4);
    EXPECT_EQ(result.image.width, 4);
    EXPECT_EQ(result.image.height, 2);
    EXPECT_EQ(result.image.depth, 0);
    ASSERT_EQ(result.image.levels.size(), 3u);
    struct Level { int32_t width; int32_t height; int32_t size; std::string bytes; };
    const Level expected[] = { { 4, 2, 16, std::string(16, 'a') }, { 2, 1, 4, "bbbb" }, { 1, 1, 4, std::string("cc\0\0", 4) } };
    for (size_t i = 0; i < 3; ++i) {
        const auto& level = result.image.levels[i];
        EXPECT_EQ(level.width, expected[i].width) << i;
        EXPECT_EQ(level.height, expected[i].height) << i;
        EXPECT_EQ(level.byteSize, expected[i].size) << i;
        EXPECT_EQ(LevelBytes(level, level.byteSize), expected[i].bytes) << i;
    }
}

TEST(KtxReader, RoundsImageSizesToFourBytes)
{
    KtxBuilder ktx;
    ktx.levelData = { { 6, "abcdefgh" } };
    const ReadResult result = Read(ktx.Build() + "tail");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.image.levels.size(), 1u);
    EXPECT_EQ(result.image.levels[0].byteSize, 8);
    EXPECT_EQ(LevelBytes(result.image.levels[0], 8), "abcdefgh");
}

TEST(KtxReader, ReadsCubeMapsWithSixFacesPerLevel)
{
    KtxBuilder ktx;
    ktx.faces = 6;
    ktx.levels = 2;
    ktx.levelData = { { 6, "0000000011111111222222223333333344444444" "55555555" }, { 4, "abcdefghijklmnopqrstuvwx" } };
    const ReadResult result = Read(ktx.Build());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.image.kind, TextureKind::CubeMap);
    ASSERT_EQ(result.image.levels.size(), 2u);
    EXPECT_EQ(result.image.levels[0].byteSize, 8);
    EXPECT_EQ(LevelBytes(result.image.levels[0], 48), "000000001111111122222222333333334444444455555555");
    EXPECT_EQ(LevelBytes(result.image.levels[1], 24), "abcdefghijklmnopqrstuvwx");
}

TEST(KtxReader, KindFollowsTheDimensions)
{
    struct Case { uint32_t height; uint32_t depth; TextureKind kind; };
    const Case cases[] = {
        { 0, 0, TextureKind::OneDimensional },
        { 4, 0, TextureKind::TwoDimensional },
        { 4, 2, TextureKind::ThreeDimensional },
    };
    for (const Case& c : cases) {
        KtxBuilder ktx;
        ktx.height = c.height;
        ktx.depth = c.depth;
        ktx.levels = 0;  // one level
        ktx.levelData = { { 4, "abcd" } };
        const ReadResult result = Read(ktx.Build());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.image.kind, c.kind) << c.height << "x" << c.depth;
        EXPECT_EQ(result.image.levels.size(), 1u);
    }
}

TEST(KtxReader, ReportsEachFaultInOrder)
{
    struct Case { const char* what; KtxBuilder ktx; const char* error; };
    std::vector<Case> cases;
    auto add = [&cases](const char* what, auto change, const char* error) {
        KtxBuilder ktx;
        ktx.levelData = { { 4, "abcd" } };
        change(ktx);
        cases.push_back({ what, ktx, error });
    };
    add("identifier", [](KtxBuilder& k) { k.identifier[5] = '2'; }, "Invalid KTX identifier.");
    add("swapped", [](KtxBuilder& k) { k.endianness = 0x01020304; }, "Invalid endianness.");
    add("array", [](KtxBuilder& k) { k.arrayElements = 2; }, "Array textures not supported.");
    add("type only", [](KtxBuilder& k) { k.glFormat = 0; }, "Either both or none of glType, glFormat must be zero.");
    add("no width", [](KtxBuilder& k) { k.width = 0; }, "Texture must have width.");
    add("depth only", [](KtxBuilder& k) { k.height = 0; k.depth = 2; }, "Texture must have height if it has depth.");
    add("1D cube", [](KtxBuilder& k) { k.height = 0; k.faces = 6; }, "Cube map needs 2D faces.");
    add("3 faces", [](KtxBuilder& k) { k.faces = 3; }, "numberOfFaces must be either 1 or 6.");
    add("float", [](KtxBuilder& k) { k.glType = 0x1406; }, "Invalid or unsupported texture format.");
    add("short level", [](KtxBuilder& k) { k.levels = 2; }, "Failed reading stream.");
    add("short data", [](KtxBuilder& k) { k.levelData = { { 8, "abcd" } }; }, "Failed reading stream.");
    // Sizes from the file never reach the allocator unchecked.
    add("huge level", [](KtxBuilder& k) { k.levelData = { { 0xFFFFFFF0u, "abcd" } }; }, "Failed reading stream.");
    add("huge cube", [](KtxBuilder& k) { k.faces = 6; k.levelData = { { 0x40000000u, "abcd" } }; }, "Failed reading stream.");
    add("many levels", [](KtxBuilder& k) { k.levels = 0x7FFFFFFF; }, "Invalid number of mipmap levels.");
    add("negative levels", [](KtxBuilder& k) { k.levels = 0xFFFFFFFF; }, "Invalid number of mipmap levels.");
    for (const Case& c : cases) {
        const ReadResult result = Read(c.ktx.Build());
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
    }

    const std::string file = KtxBuilder().Build();
    EXPECT_EQ(Read(file.substr(0, 63)).error, "Failed reading stream.");
    // Key/value data that runs past the end cannot be skipped.
    std::string skipPastEnd = file.substr(0, 60) + KtxBuilder::Word(1000);
    EXPECT_EQ(Read(skipPastEnd).error, "Failed skipping stream.");
}

TEST(KtxReader, KeepsLevelsReadBeforeAFailureAndCanOmitTheError)
{
    KtxBuilder ktx;
    ktx.levels = 3;
    ktx.levelData = { { 4, "abcd" } };
    const std::string file = ktx.Build();
    Kest::MemoryStream stream(file.data(), static_cast<int32_t>(file.size()));
    TextureImage image;
    image.levels.resize(5);
    EXPECT_FALSE(Kest::ReadKtx(image, stream, nullptr));
    EXPECT_EQ(image.levels.size(), 1u);
}

TEST(KtxReader, InfoReadsOnlyTheHeader)
{
    KtxBuilder ktx;
    ktx.glInternalFormat = 0x8D9F;  // unknown: reported as 0, not refused
    ktx.faces = 6;
    ktx.levels = 0;
    const std::string file = ktx.Build();  // no level data at all
    Kest::MemoryStream stream(file.data(), static_cast<int32_t>(file.size()));
    TextureInfo info;
    ASSERT_TRUE(Kest::ReadKtxInfo(stream, &info));
    EXPECT_EQ(info.format, PixelFormat::None);
    EXPECT_EQ(info.kind, TextureKind::CubeMap);
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 4);
    EXPECT_EQ(info.levelCount, 1);
    EXPECT_EQ(stream.GetPosition(), 64);

    struct Case { const char* what; KtxBuilder ktx; };
    std::vector<Case> refused;
    KtxBuilder bad;
    bad.endianness = 0x01020304;
    refused.push_back({ "endianness", bad });
    bad = KtxBuilder();
    bad.width = 0;
    refused.push_back({ "width", bad });
    bad = KtxBuilder();
    bad.height = 0;
    bad.faces = 6;
    refused.push_back({ "1D cube", bad });
    bad = KtxBuilder();
    bad.arrayElements = 1;
    refused.push_back({ "array", bad });
    for (const Case& c : refused) {
        const std::string bytes = c.ktx.Build();
        Kest::MemoryStream s(bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_FALSE(Kest::ReadKtxInfo(s, nullptr)) << c.what;
    }
}
