#include "AssetFolder.h"

#include "engine/io/MemoryStream.h"
#include "engine/graphics/TextureImage.h"

#include <gtest/gtest.h>

#include <string>

using Kest::PixelFormat;
using Kest::TextureImage;
using Kest::TextureInfo;
using Kest::TextureKind;
using Kest::Testing::AssetFolder;

namespace {

struct OpenResult {
    bool ok { false };
    TextureImage image;
    std::string error;
};

OpenResult Open(const char* name)
{
    OpenResult result;
    Kest::StringT<char> error;
    result.ok = result.image.Open(name, &error);
    result.error = error.c_str();
    return result;
}

void MakeDds(const AssetFolder& folder, const std::string& name, const char* compression)
{
    folder.Convert(std::string("-size 8x8 plasma:fractal -seed 5 -alpha set -define dds:compression=") + compression
                       + " -define dds:mipmaps=0",
                   name);
}

}

TEST(TextureImage, OpenTriesTheNameThenKtxThenDds)
{
    AssetFolder folder;
    MakeDds(folder, "ui/atlas.dds", "dxt1");
    folder.Write("ui/plain.ktx", Kest::Testing::MakeKtxRgba(4, 2));
    folder.Write("ui/both", Kest::Testing::MakeKtxRgba(8, 8));
    folder.Write("ui/both.ktx", Kest::Testing::MakeKtxRgba(2, 2));
    // Not a texture file: skipped, and the next candidate is read.
    folder.Write("ui/skip", "this is a text file that is long enough");
    folder.Write("ui/skip.ktx", Kest::Testing::MakeKtxRgba(16, 4));
    folder.Mount();

    struct Case { const char* name; PixelFormat format; int32_t width; int32_t height; };
    const Case cases[] = {
        { "ui/atlas", PixelFormat::DXT1_RGB, 8, 8 },
        { "ui/plain", PixelFormat::ABGR8888, 4, 2 },
        { "ui/both", PixelFormat::ABGR8888, 8, 8 },   // the bare name comes first
        { "ui/skip", PixelFormat::ABGR8888, 16, 4 },
    };
    for (const Case& c : cases) {
        const OpenResult result = Open(c.name);
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
        EXPECT_EQ(result.image.format, c.format) << c.name;
        EXPECT_EQ(result.image.width, c.width) << c.name;
        EXPECT_EQ(result.image.height, c.height) << c.name;
        EXPECT_EQ(result.image.kind, TextureKind::TwoDimensional) << c.name;
        EXPECT_FALSE(result.image.IsEmpty());

        TextureInfo info;
        ASSERT_TRUE(TextureImage::ReadInfo(c.name, &info)) << c.name;
        EXPECT_EQ(info.format, c.format) << c.name;
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.levelCount, result.image.GetLevelCount()) << c.name;
    }

    const OpenResult missing = Open("ui/missing");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "");  // a missing file is no error
    EXPECT_FALSE(TextureImage::ReadInfo("ui/missing", nullptr));
}

TEST(TextureImage, KeepsTheLastReadersText)
{
    AssetFolder folder;
    std::string damaged = Kest::Testing::MakeKtxRgba(4, 4);
    damaged[12] = '\x99';  // wrong endianness marker
    folder.Write("bad.ktx", damaged);
    folder.Mount();
    const OpenResult result = Open("bad");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Invalid endianness.");
}

TEST(TextureImage, RecognisesOnlyWholeSignatures)
{
    const std::string dds = "DDS " + std::string(19, '\0');  // 23 bytes: one short
    const std::string ktx = Kest::Testing::MakeKtxRgba(1, 1);
    struct Case { std::string bytes; Kest::TextureFileKind kind; };
    const Case cases[] = {
        { dds, Kest::TextureFileKind::Unknown },
        { dds + '\0', Kest::TextureFileKind::Dds },
        { ktx, Kest::TextureFileKind::Ktx },
        { ktx.substr(0, 23), Kest::TextureFileKind::Unknown },
        { "\x89PNG\r\n\x1a\n" + std::string(16, '\0'), Kest::TextureFileKind::Unknown },
    };
    for (const Case& c : cases) {
        Kest::MemoryStream stream(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(Kest::RecogniseTextureFile(stream), c.kind) << c.bytes.size();
        EXPECT_EQ(stream.GetPosition(), 0);  // put back for the reader
    }
    Kest::MemoryStream shortStream(dds.data(), static_cast<int32_t>(dds.size()));
    TextureImage image;
    Kest::StringT<char> error;
    EXPECT_FALSE(image.Read(shortStream, &error));
    EXPECT_TRUE(error.IsEmpty());
}

TEST(TextureImage, PassesOnlyUncompressedFormatsThrough)
{
    for (int32_t code = 0; code <= 26; ++code) {
        const auto format = static_cast<PixelFormat>(code);
        const PixelFormat expected = code >= 1 && code <= 11 ? format : PixelFormat::None;
        EXPECT_EQ(Kest::GetUncompressedFormat(format), expected) << code;
    }
}

TEST(TextureImage, ZeroClearAndReleaseEmptyItInSteps)
{
    Kest::MemoryStream stream;
    const std::string ktx = Kest::Testing::MakeKtxRgba(4, 4, 3);
    Kest::MemoryStream file(ktx.data(), static_cast<int32_t>(ktx.size()));
    TextureImage image;
    ASSERT_TRUE(image.Read(file, nullptr));
    ASSERT_EQ(image.GetLevelCount(), 3);
    EXPECT_EQ(image.GetLevel(2).width, 1);
    EXPECT_EQ(image.rowAlignment, 4);

    image.Clear();
    EXPECT_EQ(image.GetLevelCount(), 0);
    EXPECT_EQ(image.width, 4);  // only the levels go
    EXPECT_FALSE(image.IsEmpty());

    image.Release();
    EXPECT_EQ(image.levels.capacity(), 0u);

    image.Zero();
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.rowAlignment, 0);
    EXPECT_EQ(image.format, PixelFormat::None);
}
