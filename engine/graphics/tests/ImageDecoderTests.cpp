#include "engine/graphics/ImageData.h"
#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/graphics/ImageDecoder.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

using Kest::ImageData;
using Kest::ImageInfo;
using Kest::PixelFormat;
using Kest::StringT;
using Kest::Testing::TempDir;
using F = Kest::PixelFormat;

namespace {

// Makes an image file with ImageMagick: "convert ARGUMENTS FORMAT:PATH".
std::string Convert(const TempDir& dir, const std::string& arguments, const std::string& name,
                    const std::string& format = "")
{
    const std::string path = dir / name;
    const int status = Kest::Testing::RunCommand("convert " + arguments + " " + format + "'" + path + "'");
    EXPECT_EQ(status, 0) << arguments;
    return path;
}

std::vector<uint8_t> BytesOf(const ImageData& image)
{
    if (!image.GetPixels())
        return {};
    return std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + image.GetByteSize());
}

using Decoder = bool (ImageData::*)(Kest::Stream&, StringT<char>*);
using InfoReader = bool (*)(Kest::Stream&, ImageInfo*);

struct DecodeResult {
    bool ok { false };
    ImageData image;
    std::string error;
};

DecodeResult DecodeStream(Kest::Stream& stream, Decoder decoder)
{
    DecodeResult result;
    StringT<char> error;
    result.ok = (result.image.*decoder)(stream, &error);
    result.error = error.c_str();
    return result;
}

DecodeResult DecodeBytes(const std::string& bytes, Decoder decoder)
{
    Kest::MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    return DecodeStream(stream, decoder);
}

DecodeResult DecodeFile(const std::string& path, Decoder decoder)
{
    return DecodeBytes(TempDir::ReadFile(path), decoder);
}

bool ReadInfoFile(const std::string& path, InfoReader reader, ImageInfo& info)
{
    const std::string bytes = TempDir::ReadFile(path);
    Kest::MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    return reader(stream, &info);
}

// An 18-byte TGA header followed by the given bytes.
std::string TgaFile(uint8_t imageType, uint8_t colourMapType, uint16_t width, uint16_t height, uint8_t depth,
                    const std::string& rest = "", uint8_t idLength = 0)
{
    std::string header(18, '\0');
    header[0] = static_cast<char>(idLength);
    header[1] = static_cast<char>(colourMapType);
    header[2] = static_cast<char>(imageType);
    header[12] = static_cast<char>(width & 0xFF);
    header[13] = static_cast<char>(width >> 8);
    header[14] = static_cast<char>(height & 0xFF);
    header[15] = static_cast<char>(height >> 8);
    header[16] = static_cast<char>(depth);
    return header + rest;
}

std::string BigEndian32(uint32_t value)
{
    return { static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
             static_cast<char>(value) };
}

std::string PngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return BigEndian32(static_cast<uint32_t>(data.size())) + body + BigEndian32(static_cast<uint32_t>(crc));
}

// A 16-bit grey PNG of one row holding the given samples, with "DFMT" texts
// before the pixel data. No tool writes such packed files, so it is built here.
std::string PackedGreyPng(const std::vector<uint16_t>& samples, const std::vector<std::string>& formats)
{
    std::string ihdr = BigEndian32(static_cast<uint32_t>(samples.size())) + BigEndian32(1);
    ihdr += std::string("\x10\x00\x00\x00\x00", 5);  // depth 16, grey, deflate, no filter, no interlace
    std::string row(1, '\0');
    for (uint16_t s : samples) {
        row += static_cast<char>(s >> 8);
        row += static_cast<char>(s & 0xFF);
    }
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(row.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(row.data()), static_cast<uLong>(row.size()));
    std::string png = "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr);
    for (const std::string& format : formats)
        png += PngChunk("tEXt", std::string("DFMT") + '\0' + format);
    png += PngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    return png + PngChunk("IEND", "");
}

}

TEST(ImageSignatures, RecogniseTheFirstBytes)
{
    struct Case { std::string bytes; bool png; bool jpeg; bool webp; bool tga; };
    const std::string tga24 = TgaFile(2, 0, 1, 1, 24);
    const Case cases[] = {
        { "\x89PNG\r\n\x1a\n", true, false, false, false },
        { "\x89PN", false, false, false, false },  // too short
        { "\xFF\xD8\xFF", false, true, false, false },
        { "\xFF", false, false, false, false },
        { std::string("RIFF\x10\0\0\0WEBPVP8L", 16), false, false, true, false },
        { std::string("RIFF\x10\0\0\0WAVE", 12), false, false, false, false },
        { tga24, false, false, false, true },
        { TgaFile(1, 1, 1, 1, 8), false, false, false, true },
        { TgaFile(3, 0, 1, 1, 8), false, false, false, true },
        { TgaFile(10, 0, 1, 1, 24), false, false, false, false },  // run-length compressed
        { TgaFile(2, 2, 1, 1, 24), false, false, false, false },   // unknown colour-map type
        { TgaFile(2, 0, 1, 1, 15), false, false, false, false },
        { tga24.substr(0, 17), false, false, false, false },
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        const auto count = static_cast<int32_t>(c.bytes.size());
        EXPECT_EQ(Kest::IsPngData(bytes, count), c.png) << c.bytes;
        EXPECT_EQ(Kest::IsJpegData(bytes, count), c.jpeg) << c.bytes;
        EXPECT_EQ(Kest::IsWebpData(bytes, count), c.webp) << c.bytes;
        EXPECT_EQ(Kest::IsTgaData(bytes, count), c.tga) << c.bytes;
    }
    EXPECT_FALSE(Kest::IsPngData(nullptr, 24));
    EXPECT_FALSE(Kest::IsTgaData(nullptr, 24));
}

TEST(PngDecoder, DecodesColourFilesToTheirLayouts)
{
    TempDir dir;
    struct Case { std::string format; std::string pixels; PixelFormat expected; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        { "PNG32:", "xc:'#FF000080' xc:'#00FF00'", F::ABGR8888, { 255, 0, 0, 128, 0, 255, 0, 255 } },
        { "PNG24:", "xc:'#102030' xc:'#405060'", F::BGR888, { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 } },
        { "PNG8:", "xc:'#102030' xc:'#405060'", F::BGR888, { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 } },
        // A palette with transparency becomes four bytes per pixel.
        { "PNG8:", "xc:'#102030' xc:none", F::ABGR8888, { 0x10, 0x20, 0x30, 255, 0, 0, 0, 0 } },
        { "PNG24:", "xc:'#102030' xc:'#405060' -interlace PNG", F::BGR888, { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 } },
        // 16 bits per channel are cut to 8.
        { "PNG48:", "xc:'#102030' xc:'#405060'", F::BGR888, { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 } },
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = Convert(dir, "-size 1x1 " + c.pixels + " +append", "c" + std::to_string(index++) + ".png", c.format);
        const DecodeResult result = DecodeFile(path, &ImageData::ReadPng);
        ASSERT_TRUE(result.ok) << c.format << c.pixels;
        EXPECT_EQ(result.image.GetFormat(), c.expected) << c.format << c.pixels;
        EXPECT_EQ(result.image.GetWidth(), 2);
        EXPECT_EQ(result.image.GetHeight(), 1);
        EXPECT_EQ(BytesOf(result.image), c.bytes) << c.format << c.pixels;
        ImageInfo info;
        ASSERT_TRUE(ReadInfoFile(path, &Kest::ReadPngInfo, info));
        EXPECT_EQ(info.width, 2);
        EXPECT_EQ(info.height, 1);
    }
}

TEST(PngDecoder, WidensGreyAndGreyAlpha)
{
    TempDir dir;
    // 7 and 15 as 4-bit samples: 7 shifts up to 112, the maximum becomes 255.
    const std::string grey4 = Convert(dir, "-size 1x1 xc:'gray(119)' xc:white +append -depth 4 -define png:bit-depth=4 -define png:color-type=0", "g4.png");
    const std::string grey1 = Convert(dir, "-size 1x1 xc:black xc:white +append -define png:bit-depth=1 -define png:color-type=0", "g1.png");
    const std::string grey8 = Convert(dir, "-size 1x1 xc:'gray(10)' xc:'gray(200)' +append -define png:bit-depth=8 -define png:color-type=0", "g8.png");
    const std::string greyAlpha = Convert(dir, "-size 1x1 xc:'graya(50,0.5)' xc:'graya(200,1)' +append -define png:color-type=4", "ga.png");
    struct Case { std::string path; PixelFormat format; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        { grey4, F::A8, { 112, 255 } },
        { grey1, F::A8, { 0, 255 } },
        { grey8, F::A8, { 10, 200 } },
        { greyAlpha, F::ABGR8888, { 50, 50, 50, 128, 200, 200, 200, 255 } },
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeFile(c.path, &ImageData::ReadPng);
        ASSERT_TRUE(result.ok) << c.path;
        EXPECT_EQ(result.image.GetFormat(), c.format) << c.path;
        EXPECT_EQ(BytesOf(result.image), c.bytes) << c.path;
    }
}

TEST(PngDecoder, PackedGreyFilesNameTheirLayout)
{
    struct Case { std::vector<std::string> texts; PixelFormat decoded; PixelFormat header; bool warns; };
    const Case cases[] = {
        { {}, F::ARGB4444, F::None, false },
        { { "R4G4B4A4" }, F::RGBA4444, F::RGBA4444, false },
        { { "A4R4G4B4" }, F::ARGB4444, F::ARGB4444, false },
        { { "RGBA4444", "ARGB4444" }, F::ARGB4444, F::ARGB4444, false },  // the last text wins
        { { "R5G6B5" }, F::RGBA4444, F::RGBA4444, true },
    };
    for (const Case& c : cases) {
        const std::string png = PackedGreyPng({ 0x1234, 0xABCD }, c.texts);
        Kest::Testing::LogRecorder log;
        const DecodeResult result = DecodeBytes(png, &ImageData::ReadPng);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.image.GetFormat(), c.decoded) << c.texts.size();
        EXPECT_EQ(BytesOf(result.image), (std::vector<uint8_t> { 0x12, 0x34, 0xAB, 0xCD }));  // file order kept
        const std::vector<std::string> expectedLines = c.warns
            ? std::vector<std::string> { "[PNG]: warning: Unsupported packed PNG format R5G6B5.\n" }
            : std::vector<std::string> {};
        EXPECT_EQ(log.Lines(), expectedLines);
        Kest::MemoryStream stream(png.data(), static_cast<int32_t>(png.size()));
        ImageInfo info;
        ASSERT_TRUE(Kest::ReadPngInfo(stream, &info));
        EXPECT_EQ(info.format, c.header);
    }
}

TEST(PngDecoder, FailsOnDamagedFiles)
{
    TempDir dir;
    const std::string png = TempDir::ReadFile(Convert(dir, "-size 8x8 xc:red", "r.png", "PNG24:"));
    EXPECT_FALSE(DecodeBytes(png.substr(0, png.size() / 2), &ImageData::ReadPng).ok);
    EXPECT_FALSE(DecodeBytes("\x89PNG but nothing else", &ImageData::ReadPng).ok);

    Kest::MemoryStream writeOnly;
    const DecodeResult unreadable = DecodeStream(writeOnly, &ImageData::ReadPng);
    EXPECT_FALSE(unreadable.ok);
    EXPECT_EQ(unreadable.error, "Stream is not readable.");
}

TEST(JpegDecoder, DecodesColourAndGrey)
{
    TempDir dir;
    const std::string colour = Convert(dir, "-size 16x8 xc:'#C02010' -quality 95", "c.jpg");
    const std::string grey = Convert(dir, "-size 16x8 xc:'gray(100)' -colorspace gray -quality 95", "g.jpg");

    const DecodeResult c = DecodeFile(colour, &ImageData::ReadJpeg);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.image.GetFormat(), F::BGR888);
    EXPECT_EQ(c.image.GetWidth(), 16);
    EXPECT_EQ(c.image.GetHeight(), 8);
    const uint8_t* last = c.image.GetRow(7) + 15 * 3;
    EXPECT_NEAR(last[0], 0xC0, 4);  // bytes R, G, B
    EXPECT_NEAR(last[1], 0x20, 4);
    EXPECT_NEAR(last[2], 0x10, 4);

    const DecodeResult g = DecodeFile(grey, &ImageData::ReadJpeg);
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_EQ(g.image.GetFormat(), F::A8);
    EXPECT_NEAR(g.image.GetPixels()[0], 100, 3);

    ImageInfo info;
    ASSERT_TRUE(ReadInfoFile(grey, &Kest::ReadJpegInfo, info));
    EXPECT_EQ(info.format, F::A8);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 8);
}

TEST(JpegDecoder, RefusesFourComponentsButReadsTheirHeader)
{
    TempDir dir;
    const std::string cmyk = Convert(dir, "-size 8x8 xc:'#C02010' -colorspace CMYK", "k.jpg");
    const DecodeResult result = DecodeFile(cmyk, &ImageData::ReadJpeg);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Unsupported number of components.");
    ImageInfo info;
    ASSERT_TRUE(ReadInfoFile(cmyk, &Kest::ReadJpegInfo, info));
    EXPECT_EQ(info.format, F::BGR888);
}

TEST(JpegDecoder, AFileCutShortStillDecodes)
{
    TempDir dir;
    const std::string jpeg = TempDir::ReadFile(Convert(dir, "-size 64x64 plasma:fractal -seed 3 -quality 90", "p.jpg"));
    const DecodeResult result = DecodeBytes(jpeg.substr(0, jpeg.size() * 2 / 3), &ImageData::ReadJpeg);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.image.GetWidth(), 64);

    const DecodeResult empty = DecodeBytes("", &ImageData::ReadJpeg);
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.error.empty());  // the library's own message
    EXPECT_FALSE(DecodeBytes("\xFF\xD8\xFF\xD9", &ImageData::ReadJpeg).ok);
}

TEST(JpegDecoder, RefusesDeclaredSizesBeforeAllocatingForThem)
{
    TempDir dir;
    // Small real files whose frame header then declares another size.
    const std::string progressive = TempDir::ReadFile(
        Convert(dir, "-size 8x8 xc:'#C02010' -interlace JPEG -sampling-factor 1x1", "progressive.jpg"));
    const std::string baseline = TempDir::ReadFile(Convert(dir, "-size 8x8 xc:'#C02010'", "baseline.jpg"));
    auto declaring = [](std::string jpeg, const char* frameMarker, uint16_t side) {
        const size_t at = jpeg.find(frameMarker);
        EXPECT_NE(at, std::string::npos);
        // Marker, length and precision, then height and width.
        for (size_t field : { at + 5, at + 7 }) {
            jpeg[field] = static_cast<char>(side >> 8);
            jpeg[field + 1] = static_cast<char>(side & 0xFF);
        }
        return jpeg;
    };
    struct Case { const char* what; std::string file; const char* error; };
    const Case cases[] = {
        // Beyond what an image may hold at all.
        { "progressive 60000", declaring(progressive, "\xFF\xC2", 60000), "Image too large." },
        { "baseline 60000", declaring(baseline, "\xFF\xC0", 60000), "Image too large." },
        // Within the image limit, but the coefficients alone would take 864 MB.
        { "progressive 12000", declaring(progressive, "\xFF\xC2", 12000), "" },
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeBytes(c.file, &ImageData::ReadJpeg);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.image.HasPixels()) << c.what;
        if (*c.error)
            EXPECT_EQ(result.error, c.error) << c.what;
        else
            EXPECT_FALSE(result.error.empty()) << c.what;   // the library's own message
    }
    // The same files at their own size decode.
    EXPECT_TRUE(DecodeBytes(progressive, &ImageData::ReadJpeg).ok);
    EXPECT_TRUE(DecodeBytes(declaring(progressive, "\xFF\xC2", 8), &ImageData::ReadJpeg).ok);
}

TEST(WebpDecoder, DecodesWithAndWithoutAlpha)
{
    TempDir dir;
    const std::string alpha = Convert(dir, "-size 1x1 xc:'#FF000080' xc:'#00FF00' +append -define webp:lossless=true", "a.webp");
    const std::string opaque = Convert(dir, "-size 1x1 xc:'#102030' xc:'#405060' +append -define webp:lossless=true", "o.webp");
    struct Case { std::string path; PixelFormat format; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        { alpha, F::ABGR8888, { 255, 0, 0, 128, 0, 255, 0, 255 } },
        { opaque, F::BGR888, { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 } },
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeFile(c.path, &ImageData::ReadWebp);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.image.GetFormat(), c.format);
        EXPECT_EQ(BytesOf(result.image), c.bytes) << c.path;
        ImageInfo info;
        ASSERT_TRUE(ReadInfoFile(c.path, &Kest::ReadWebpInfo, info));
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.width, 2);
    }
    const DecodeResult bad = DecodeBytes(std::string("RIFF\x10\0\0\0WEBPVP8 nonsense", 24), &ImageData::ReadWebp);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, "WebPGetFeatures() failed.");
}

TEST(TgaDecoder, ReadsRowsBottomUp)
{
    TempDir dir;
    const std::string path = Convert(dir, "-size 2x1 xc:'#102030' xc:'#405060' xc:'#708090' -append -compress None", "t.tga");
    const std::string file = TempDir::ReadFile(path);
    ASSERT_EQ(file.size(), 18u + 18u);
    const DecodeResult result = DecodeBytes(file, &ImageData::ReadTga);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.image.GetFormat(), F::RGB888);
    ASSERT_EQ(result.image.GetHeight(), 3);
    // The file's first row is the picture's last.
    for (int32_t row = 0; row < 3; ++row) {
        const std::string fileRow = file.substr(18 + static_cast<size_t>(2 - row) * 6, 6);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.image.GetRow(row)), 6), fileRow) << row;
    }
}

TEST(TgaDecoder, DecodesEachKindToItsFormat)
{
    TempDir dir;
    struct Case { std::string arguments; PixelFormat format; };
    const Case cases[] = {
        { "-size 2x2 xc:'#10203080' -compress None", F::ARGB8888 },
        { "-size 2x2 xc:'gray(77)' -colorspace gray -type grayscale -compress None", F::A8 },
        { "-size 1x1 xc:'#102030' xc:'#405060' +append -type palette -compress None", F::RGB888 },
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = Convert(dir, c.arguments, "k" + std::to_string(index++) + ".tga");
        const DecodeResult result = DecodeFile(path, &ImageData::ReadTga);
        ASSERT_TRUE(result.ok) << c.arguments << ": " << result.error;
        EXPECT_EQ(result.image.GetFormat(), c.format) << c.arguments;
        ImageInfo info;
        ASSERT_TRUE(ReadInfoFile(path, &Kest::ReadTgaInfo, info));
        EXPECT_EQ(info.format, c.format) << c.arguments;
    }
    const DecodeResult paletted = DecodeFile(dir / "k2.tga", &ImageData::ReadTga);
    EXPECT_EQ(BytesOf(paletted.image), (std::vector<uint8_t> { 0x30, 0x20, 0x10, 0x60, 0x50, 0x40 }));
    const DecodeResult grey = DecodeFile(dir / "k1.tga", &ImageData::ReadTga);
    EXPECT_EQ(BytesOf(grey.image), (std::vector<uint8_t> { 77, 77, 77, 77 }));
}

TEST(TgaDecoder, AnImageIdDoesNotChangeThePicture)
{
    const std::string pixels = "\x01\x02\x03\x04\x05\x06";
    const DecodeResult plain = DecodeBytes(TgaFile(2, 0, 1, 2, 24, pixels), &ImageData::ReadTga);
    const DecodeResult withId = DecodeBytes(TgaFile(2, 0, 1, 2, 24, "hello" + pixels, 5), &ImageData::ReadTga);
    ASSERT_TRUE(plain.ok);
    ASSERT_TRUE(withId.ok);
    EXPECT_EQ(BytesOf(withId.image), BytesOf(plain.image));
    EXPECT_EQ(BytesOf(plain.image), (std::vector<uint8_t> { 4, 5, 6, 1, 2, 3 }));
}

TEST(TgaDecoder, ReportsWhatItCannotRead)
{
    TempDir dir;
    const std::string rle = TempDir::ReadFile(Convert(dir, "-size 4x4 xc:red -compress RLE", "r.tga"));
    struct Case { std::string file; std::string error; };
    const Case cases[] = {
        { rle, "Unsupported image type." },
        { TgaFile(1, 0, 1, 1, 8, "\x00"), "Paletted image without color map." },
        { TgaFile(2, 0, 1, 1, 8, "\x00"), "Pixel depth of 8 is not supported." },
        { TgaFile(3, 0, 1, 1, 16, "\x00\x00"), "Pixel depth of 16 is not supported for monochrome images." },
        { TgaFile(2, 0, 2, 2, 24, "\x01\x02\x03"), "Unexpected end of stream." },
        // A header promising 16 GiB of pixels fails before anything is allocated.
        { TgaFile(2, 0, 65535, 65535, 32, std::string(64, '\x7F')), "Unexpected end of stream." },
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeBytes(c.file, &ImageData::ReadTga);
        EXPECT_FALSE(result.ok) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
    EXPECT_FALSE(DecodeBytes(TgaFile(10, 0, 1, 1, 24, "\x80\x01\x02\x03"), &ImageData::ReadTga).ok);
    Kest::MemoryStream stream(rle.data(), static_cast<int32_t>(rle.size()));
    EXPECT_FALSE(Kest::ReadTgaInfo(stream, nullptr));
}

TEST(PngDecoder, DecodesEveryColourTypeAtEveryDepth)
{
    TempDir dir;
    // Two pixels: "dark" then white; the dark one is half transparent where the
    // type has alpha.
    struct Case { int colourType; int depth; PixelFormat format; PixelFormat header; std::vector<uint8_t> bytes; };
    const std::vector<uint8_t> greyAlpha { 0, 0, 0, 51, 255, 255, 255, 255 };
    const std::vector<uint8_t> rgb { 0, 0, 0, 255, 255, 255 };
    const Case cases[] = {
        { 0, 1, F::A8, F::A8, { 0, 255 } },
        { 0, 2, F::A8, F::A8, { 0, 255 } },
        { 0, 4, F::A8, F::A8, { 0, 255 } },
        { 0, 8, F::A8, F::A8, { 0, 255 } },
        // Packed 16-bit pixels without a "DFMT" text; the header cannot tell.
        { 0, 16, F::ARGB4444, F::None, { 0, 0, 255, 255 } },
        { 4, 8, F::ABGR8888, F::ABGR8888, greyAlpha },
        { 4, 16, F::ABGR8888, F::ABGR8888, greyAlpha },
        { 3, 1, F::BGR888, F::BGR888, rgb },
        { 3, 2, F::BGR888, F::BGR888, rgb },
        { 3, 4, F::BGR888, F::BGR888, rgb },
        { 3, 8, F::BGR888, F::BGR888, rgb },
        { 2, 8, F::BGR888, F::BGR888, rgb },
        { 2, 16, F::BGR888, F::BGR888, rgb },
        { 6, 8, F::ABGR8888, F::ABGR8888, greyAlpha },
        { 6, 16, F::ABGR8888, F::ABGR8888, greyAlpha },
    };
    for (const Case& c : cases) {
        const bool alpha = c.colourType == 4 || c.colourType == 6;
        const std::string name = "m" + std::to_string(c.colourType) + "_" + std::to_string(c.depth) + ".png";
        const std::string path = Convert(dir, std::string("-size 1x1 ") + (alpha ? "xc:'graya(0,0.2)'" : "xc:black")
                                              + " xc:white +append -define png:bit-depth=" + std::to_string(c.depth)
                                              + " -define png:color-type=" + std::to_string(c.colourType), name);
        const std::string file = TempDir::ReadFile(path);
        ASSERT_GT(file.size(), 26u);
        ASSERT_EQ(file[24], c.depth) << name;  // the fixture is what the case says
        ASSERT_EQ(file[25], c.colourType) << name;
        const DecodeResult result = DecodeFile(path, &ImageData::ReadPng);
        ASSERT_TRUE(result.ok) << name;
        EXPECT_EQ(result.image.GetFormat(), c.format) << name;
        EXPECT_EQ(BytesOf(result.image), c.bytes) << name;
        ImageInfo info;
        ASSERT_TRUE(ReadInfoFile(path, &Kest::ReadPngInfo, info)) << name;
        EXPECT_EQ(info.format, c.header) << name;
    }
}

// A 7 x 3 paletted PNG of the given depth: entry 0 is transparent black,
// entry 1 opaque #102030 and used by the top-left pixel only. ImageMagick
// drops the transparency of palettes below 8 bits, so the file is built here.
std::string TransparentPalettePng(int depth)
{
    const int width = 7;
    std::string ihdr = BigEndian32(width) + BigEndian32(3);
    ihdr += static_cast<char>(depth);
    ihdr += std::string("\x03\x00\x00\x00", 4);
    const size_t rowBytes = static_cast<size_t>((width * depth + 7) / 8);
    std::string rows;
    for (int y = 0; y < 3; ++y) {
        std::string row(rowBytes + 1, '\0');
        if (y == 0)
            row[1] = static_cast<char>(1 << (8 - depth));  // index 1 in the first pixel
        rows += row;
    }
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr) + PngChunk("PLTE", std::string("\0\0\0\x10\x20\x30", 6))
        + PngChunk("tRNS", std::string("\0", 1))
        + PngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) + PngChunk("IEND", "");
}

TEST(PngDecoder, PalettesWithTransparencyStayInsideTheImage)
{
    TempDir dir;
    const std::string made = TempDir::ReadFile(
        Convert(dir, "-size 7x3 xc:none -fill '#102030' -draw 'point 0,0'", "t8.png", "PNG8:"));
    ASSERT_NE(made.find("tRNS"), std::string::npos);
    struct Case { std::string file; std::string what; };
    const Case cases[] = {
        { made, "ImageMagick, 8 bits" },
        { TransparentPalettePng(1), "1 bit" },
        { TransparentPalettePng(2), "2 bits" },
        { TransparentPalettePng(4), "4 bits" },
        { TransparentPalettePng(8), "8 bits" },
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeBytes(c.file, &ImageData::ReadPng);
        ASSERT_TRUE(result.ok) << c.what;
        ASSERT_EQ(result.image.GetFormat(), F::ABGR8888) << c.what;
        EXPECT_EQ(result.image.GetByteSize(), 7 * 3 * 4);
        const std::vector<uint8_t> bytes = BytesOf(result.image);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
                  (std::vector<uint8_t> { 0x10, 0x20, 0x30, 255, 0, 0, 0, 0 })) << c.what;
        EXPECT_EQ(bytes.back(), 0) << c.what;
    }
}

TEST(WebpDecoder, DecodesWhatTheWebpToolsWrite)
{
    TempDir dir;
    Convert(dir, "-size 4x4 xc:'#FF000080'", "alpha.png");
    Convert(dir, "-size 4x4 xc:'#102030'", "opaque.png");
    const auto tool = [&dir](const std::string& command) {
        EXPECT_EQ(Kest::Testing::RunCommand("cd '" + dir.Path().string() + "' && " + command + " >/dev/null 2>&1"), 0)
            << command;
    };
    tool("cwebp -q 80 opaque.png -o lossy.webp");
    tool("cwebp -q 80 alpha.png -o lossyalpha.webp");
    tool("cwebp -lossless opaque.png -o lossless.webp");
    tool("cwebp -lossless alpha.png -o losslessalpha.webp");
    tool("img2webp -loop 0 alpha.png -d 100 opaque.png -o animated.webp");

    struct Case { const char* file; PixelFormat format; uint8_t red; int tolerance; };
    const Case cases[] = {
        { "lossy.webp", F::BGR888, 0x10, 6 },
        { "lossyalpha.webp", F::ABGR8888, 0xFF, 6 },
        { "lossless.webp", F::BGR888, 0x10, 0 },
        { "losslessalpha.webp", F::ABGR8888, 0xFF, 0 },
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeFile(dir / c.file, &ImageData::ReadWebp);
        ASSERT_TRUE(result.ok) << c.file << ": " << result.error;
        EXPECT_EQ(result.image.GetFormat(), c.format) << c.file;
        EXPECT_EQ(result.image.GetWidth(), 4);
        EXPECT_NEAR(result.image.GetPixels()[0], c.red, c.tolerance) << c.file;
        if (c.format == F::ABGR8888) {
            EXPECT_NEAR(result.image.GetPixels()[3], 0x80, c.tolerance + 2) << c.file;
        }
        ImageInfo info;
        ASSERT_TRUE(ReadInfoFile(dir / c.file, &Kest::ReadWebpInfo, info)) << c.file;
        EXPECT_EQ(info.format, c.format) << c.file;
        EXPECT_EQ(info.height, 4);
    }
    const DecodeResult animated = DecodeFile(dir / "animated.webp", &ImageData::ReadWebp);
    EXPECT_FALSE(animated.ok);
    EXPECT_EQ(animated.error, "WebP has animation.");
}

TEST(TgaDecoder, ColourMapsNeverReadOutsideTheMap)
{
    // A 3-entry, 24-bit map starting at index 2; pixel indices 2, 4, 5, 200.
    std::string header(18, '\0');
    header[1] = 1;
    header[2] = 1;
    header[3] = 2;   // first entry index
    header[5] = 3;   // three entries
    header[7] = 24;
    header[12] = 4;  // width
    header[14] = 1;  // height
    header[16] = 8;
    const std::string map = "\x01\x02\x03\x04\x05\x06\x07\x08\x09";
    const DecodeResult result = DecodeBytes(header + map + std::string("\x02\x04\x05\xC8", 4), &ImageData::ReadTga);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(BytesOf(result.image), (std::vector<uint8_t> { 1, 2, 3, 7, 8, 9, 0, 0, 0, 0, 0, 0 }));

    std::string wideEntries = header;
    wideEntries[7] = 16;
    const DecodeResult refused = DecodeBytes(wideEntries + "\x01\x02\x03\x04\x05\x06\x02\x02\x02\x02", &ImageData::ReadTga);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "Color map entry size of 16 is not supported.");
}
