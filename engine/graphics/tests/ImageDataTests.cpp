#include "engine/core/Color.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/Matrix3.h"
#include "engine/graphics/PixelFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

using Kest::ImageData;
using Kest::PixelFormat;
using F = Kest::PixelFormat;

namespace {

ImageData MakeImage(int32_t width, int32_t height, PixelFormat format, std::initializer_list<uint8_t> bytes)
{
    ImageData image(width, height, format);
    EXPECT_EQ(static_cast<size_t>(image.GetByteSize()), bytes.size());
    std::memcpy(image.GetPixels(), bytes.begin(), bytes.size());
    return image;
}

std::vector<uint8_t> BytesOf(const ImageData& image)
{
    if (!image.GetPixels())
        return {};
    return std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + image.GetByteSize());
}

// Installs a set of accepted texture formats for one test.
class AcceptedFormats {
public:
    explicit AcceptedFormats(std::set<PixelFormat> formats)
    {
        s_accepted = std::move(formats);
        m_previous = ImageData::SetTextureFormatQuery(&Accepts);
    }
    ~AcceptedFormats() { ImageData::SetTextureFormatQuery(m_previous); }

private:
    static bool Accepts(PixelFormat format) { return s_accepted.count(format) != 0; }

    static inline std::set<PixelFormat> s_accepted;
    ImageData::TextureFormatQuery m_previous { nullptr };
};

}

TEST(PixelFormat, TableHasEveryCodeWithItsNameAndSize)
{
    struct Case { PixelFormat format; const char* name; int32_t bytes; PixelFormat twin; };
    const Case cases[] = {
        { F::None, "no_format", -1, F::None },
        { F::ARGB8888, "ARGB8888", 4, F::ABGR8888 },
        { F::ABGR8888, "ABGR8888", 4, F::ARGB8888 },
        { F::RGBA4444, "RGBA4444", 2, F::ARGB4444 },
        { F::RGBA5551, "RGBA5551", 2, F::ARGB1555 },
        { F::ARGB1555, "ARGB1555", 2, F::RGBA5551 },
        { F::RGB888, "RGB888", 3, F::BGR888 },
        { F::RGB565, "RGB565", 2, F::BGR565 },
        { F::A8, "A8", 1, F::None },
        { F::ETC1_RGB, "ETC1_RGB", -1, F::None },
        { F::DXT5_RGBA, "DXT5_RGBA", -1, F::None },
        { F::PVRTC2_4BPP_RGBA, "PVRTC2_4BPP_RGBA", -1, F::None },
        { static_cast<PixelFormat>(26), "no_format", -1, F::None },
        { static_cast<PixelFormat>(-3), "no_format", -1, F::None },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Kest::GetPixelFormatName(c.format), c.name) << static_cast<int>(c.format);
        EXPECT_EQ(Kest::GetBytesPerPixel(c.format), c.bytes) << c.name;
        EXPECT_EQ(Kest::GetPixelFormatTwin(c.format), c.twin) << c.name;
    }
    for (int32_t code = 0; code < Kest::PixelFormatCount; ++code)
        EXPECT_EQ(Kest::GetPixelFormatInfo(static_cast<PixelFormat>(code)).format, static_cast<PixelFormat>(code));
    int32_t withAlpha = 0;
    for (int32_t code = 0; code < Kest::PixelFormatCount; ++code)
        withAlpha += Kest::GetPixelFormatInfo(static_cast<PixelFormat>(code)).hasAlpha ? 1 : 0;
    EXPECT_EQ(withAlpha, 6);
}

TEST(PixelFormat, ConvertsBetweenEighteenPairs)
{
    int32_t pairs = 0;
    for (int32_t from = 0; from < Kest::PixelFormatCount; ++from)
        for (int32_t to = 0; to < Kest::PixelFormatCount; ++to)
            pairs += Kest::HasPixelConversion(static_cast<PixelFormat>(from), static_cast<PixelFormat>(to)) ? 1 : 0;
    EXPECT_EQ(pairs, 18);
    uint8_t out[4] = { 7, 7, 7, 7 };
    const uint8_t in[2] = { 1, 2 };
    EXPECT_FALSE(Kest::ConvertPixels(F::RGB565, F::ABGR8888, in, out, 1));
    EXPECT_EQ(out[0], 7);
}

TEST(ImageData, StartsEmptyAndCreatesItsBuffer)
{
    ImageData empty;
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
    EXPECT_EQ(empty.GetScale(), 1.0f);
    EXPECT_EQ(empty.GetFormat(), F::None);
    EXPECT_EQ(empty.GetPixels(), nullptr);
    EXPECT_EQ(empty.GetByteSize(), 0);

    ImageData image(5, 3, F::RGB888);
    EXPECT_EQ(image.GetByteSize(), 45);
    EXPECT_EQ(image.GetRowSize(), 15);
    ASSERT_NE(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetRow(2), image.GetPixels() + 30);
    EXPECT_EQ(image.GetRow(3), nullptr);

    EXPECT_FALSE(image.Create(4, 4, F::DXT1_RGB));
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetFormat(), F::DXT1_RGB);
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetRowSize(), -1);

    EXPECT_TRUE(image.Create(0, 7, F::A8));
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetByteSize(), 0);
}

TEST(ImageData, RefusesSizesTheByteSizeCannotHold)
{
    ImageData image;
    EXPECT_FALSE(image.Create(65535, 65535, F::ARGB8888));  // 16 GiB
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetByteSize(), 0);
    EXPECT_FALSE(image.Create(-2, -2, F::ARGB8888));
    EXPECT_EQ(image.GetPixels(), nullptr);
}

TEST(ImageData, CopiesDuplicateAndMovesEmptyTheSource)
{
    ImageData source = MakeImage(2, 1, F::BGR888, { 1, 2, 3, 4, 5, 6 });
    source.SetScale(2.0f);
    ImageData copy(source);
    EXPECT_NE(copy.GetPixels(), source.GetPixels());
    EXPECT_EQ(BytesOf(copy), BytesOf(source));
    EXPECT_EQ(copy.GetScale(), 2.0f);

    ImageData moved(std::move(source));
    EXPECT_EQ(BytesOf(moved), BytesOf(copy));
    EXPECT_EQ(source.GetPixels(), nullptr);
    EXPECT_EQ(source.GetWidth(), 0);
    EXPECT_EQ(source.GetFormat(), F::None);

    ImageData& alias = moved;
    moved = std::move(alias);
    EXPECT_EQ(BytesOf(moved), BytesOf(copy));

    moved.Reset();
    EXPECT_EQ(moved.GetPixels(), nullptr);
    EXPECT_EQ(moved.GetScale(), 1.0f);
}

TEST(ImageData, ConvertsOnePixelByTheTable)
{
    struct Case { PixelFormat from; std::vector<uint8_t> in; PixelFormat to; std::vector<uint8_t> out; };
    const Case cases[] = {
        { F::ARGB8888, { 1, 2, 3, 4 }, F::ABGR8888, { 3, 2, 1, 4 } },
        { F::ABGR8888, { 1, 2, 3, 4 }, F::ARGB8888, { 3, 2, 1, 4 } },
        { F::ABGR8888, { 0x12, 0x34, 0x56, 0x78 }, F::RGBA4444, { 0x57, 0x13 } },
        { F::ABGR8888, { 0, 0, 0xFF, 0xFF }, F::RGBA5551, { 0x3F, 0x00 } },
        { F::ABGR8888, { 0, 0, 0xFF, 0x7F }, F::RGBA5551, { 0x3E, 0x00 } },
        { F::ABGR8888, { 1, 2, 3, 4 }, F::BGR888, { 1, 2, 3 } },
        { F::ABGR8888, { 0xFF, 0x80, 0x08, 0xFF }, F::RGB565, { 0x01, 0xFC } },
        { F::RGBA4444, { 0x0F, 0xF8 }, F::ABGR8888, { 0xFF, 0x88, 0x00, 0xFF } },
        { F::RGBA4444, { 0x0F, 0xF8 }, F::RGBA5551, { 0x41, 0xFC } },
        { F::RGBA4444, { 0x5A, 0x13 }, F::ARGB4444, { 0x35, 0xA1 } },
        { F::RGBA4444, { 0x0F, 0xF8 }, F::BGR888, { 0xFF, 0x88, 0x00 } },
        { F::RGBA4444, { 0x0F, 0xF8 }, F::RGB565, { 0x40, 0xFC } },
        { F::ARGB4444, { 0x35, 0xA1 }, F::RGBA4444, { 0x5A, 0x13 } },
        { F::RGB888, { 1, 2, 3 }, F::ABGR8888, { 3, 2, 1, 255 } },
        { F::RGB888, { 0x56, 0x34, 0x12 }, F::RGBA4444, { 0x5F, 0x13 } },
        { F::RGB888, { 1, 2, 3 }, F::BGR888, { 3, 2, 1 } },
        { F::BGR888, { 1, 2, 3 }, F::ABGR8888, { 1, 2, 3, 255 } },
        { F::BGR888, { 0x12, 0x34, 0x56 }, F::RGBA4444, { 0x5F, 0x13 } },
        { F::BGR888, { 1, 2, 3 }, F::RGB888, { 3, 2, 1 } },
    };
    for (const Case& c : cases) {
        ImageData image(1, 1, c.from);
        std::memcpy(image.GetPixels(), c.in.data(), c.in.size());
        image.SetScale(1.5f);
        const ImageData result = image.ConvertTo(c.to);
        const std::string label = std::string(Kest::GetPixelFormatName(c.from)) + " -> " + Kest::GetPixelFormatName(c.to);
        ASSERT_EQ(result.GetFormat(), c.to) << label;
        EXPECT_EQ(BytesOf(result), c.out) << label;
        EXPECT_EQ(result.GetScale(), 1.5f) << label;
        EXPECT_EQ(BytesOf(image), c.in) << label << " changed its source";
    }
}

TEST(ImageData, PairsOutsideTheTableGiveAnEmptyImage)
{
    struct Case { PixelFormat from; PixelFormat to; };
    const Case cases[] = {
        { F::RGB565, F::ABGR8888 },
        { F::RGBA5551, F::ABGR8888 },
        { F::ARGB1555, F::RGBA5551 },
        { F::BGR565, F::RGB565 },
        { F::A8, F::ABGR8888 },
        { F::ARGB8888, F::RGBA4444 },
        { F::RGBA4444, F::ARGB8888 },
        { F::ARGB4444, F::ABGR8888 },
        { F::ABGR8888, F::DXT1_RGB },
    };
    for (const Case& c : cases) {
        const ImageData image(2, 2, c.from);
        const ImageData result = image.ConvertTo(c.to);
        EXPECT_EQ(result.GetPixels(), nullptr) << Kest::GetPixelFormatName(c.from) << " -> " << Kest::GetPixelFormatName(c.to);
        EXPECT_EQ(result.GetFormat(), F::None);
    }
    EXPECT_EQ(ImageData().ConvertTo(F::ABGR8888).GetPixels(), nullptr);
}

TEST(ImageData, ConvertingToItsOwnFormatCopiesThePixels)
{
    const ImageData image = MakeImage(1, 2, F::RGB565, { 1, 2, 3, 4 });
    const ImageData copy = image.ConvertTo(F::RGB565);
    EXPECT_NE(copy.GetPixels(), image.GetPixels());
    EXPECT_EQ(BytesOf(copy), BytesOf(image));
}

TEST(ImageData, ConvertsEveryPixelOfEveryRow)
{
    const ImageData image = MakeImage(2, 2, F::RGB888, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
    EXPECT_EQ(BytesOf(image.ConvertTo(F::ABGR8888)),
              (std::vector<uint8_t> { 3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255 }));
}

TEST(ImageData, ChoosesASupportedFormat)
{
    struct Case { PixelFormat from; std::set<PixelFormat> accepted; PixelFormat expected; };
    const Case cases[] = {
        { F::RGBA4444, { F::ABGR8888, F::ARGB4444 }, F::ARGB4444 },
        { F::RGBA4444, { F::ABGR8888 }, F::ABGR8888 },
        { F::RGBA4444, { F::ARGB8888 }, F::None },  // no path from RGBA4444 to ARGB8888
        { F::RGBA4444, { F::RGBA4444 }, F::RGBA4444 },
        { F::A8, { F::ABGR8888 }, F::None },
        { F::A8, { F::A8 }, F::A8 },
        { F::RGB888, { F::BGR888 }, F::BGR888 },
        { F::ARGB8888, { F::ABGR8888 }, F::ABGR8888 },
        { F::ARGB8888, {}, F::ARGB8888 },
        { F::RGBA5551, { F::ARGB1555, F::ABGR8888 }, F::None },  // the twin is chosen though no conversion exists
    };
    for (const Case& c : cases) {
        AcceptedFormats accepted(c.accepted);
        const ImageData image(2, 1, c.from);
        const ImageData result = image.ConvertToSupported();
        EXPECT_EQ(result.GetFormat(), c.expected) << Kest::GetPixelFormatName(c.from) << " with "
                                                  << c.accepted.size() << " accepted";
        EXPECT_EQ(result.GetPixels() != nullptr, c.expected != F::None);
    }
}

TEST(ImageData, WithoutADeviceNoFormatIsSupported)
{
    const auto previous = ImageData::SetTextureFormatQuery(nullptr);
    EXPECT_FALSE(ImageData::IsTextureFormatSupported(F::ABGR8888));
    ImageData::SetTextureFormatQuery(previous);
}

TEST(ImageData, FlipsRowsAroundTheMiddle)
{
    ImageData image = MakeImage(2, 3, F::A8, { 1, 2, 3, 4, 5, 6 });
    image.FlipVertically();
    EXPECT_EQ(BytesOf(image), (std::vector<uint8_t> { 5, 6, 3, 4, 1, 2 }));

    ImageData even = MakeImage(1, 2, F::ARGB8888, { 1, 2, 3, 4, 5, 6, 7, 8 });
    even.FlipVertically();
    EXPECT_EQ(BytesOf(even), (std::vector<uint8_t> { 5, 6, 7, 8, 1, 2, 3, 4 }));

    ImageData nothing;
    nothing.FlipVertically();
    EXPECT_EQ(nothing.GetPixels(), nullptr);
}

TEST(ImageData, ColorizesAnAlphaMask)
{
    ImageData mask = MakeImage(2, 1, F::A8, { 0x10, 0xF0 });
    mask.SetScale(2.0f);
    ImageData image;
    ASSERT_TRUE(image.ColorizeAlphaMask(1, 2, 3, mask));
    EXPECT_EQ(image.GetFormat(), F::ARGB8888);
    EXPECT_EQ(image.GetScale(), 2.0f);
    EXPECT_EQ(BytesOf(image), (std::vector<uint8_t> { 1, 2, 3, 0x10, 1, 2, 3, 0xF0 }));

    // The mask may be the image itself.
    ASSERT_TRUE(mask.ColorizeAlphaMask(9, 9, 9, mask));
    EXPECT_EQ(BytesOf(mask), (std::vector<uint8_t> { 9, 9, 9, 0x10, 9, 9, 9, 0xF0 }));

    EXPECT_FALSE(image.ColorizeAlphaMask(1, 2, 3, ImageData(1, 1, F::BGR888)));
}

TEST(ImageData, MergesColourAndAlpha)
{
    const ImageData alpha = MakeImage(2, 1, F::A8, { 0x80, 0x40 });
    struct Case { PixelFormat colour; PixelFormat expected; };
    const Case cases[] = { { F::RGB888, F::ARGB8888 }, { F::BGR888, F::ABGR8888 } };
    for (const Case& c : cases) {
        ImageData colour = MakeImage(2, 1, c.colour, { 1, 2, 3, 4, 5, 6 });
        colour.SetScale(3.0f);
        ImageData merged;
        ASSERT_TRUE(merged.MergeRgbAndAlpha(colour, alpha));
        EXPECT_EQ(merged.GetFormat(), c.expected);
        EXPECT_EQ(merged.GetScale(), 3.0f);
        EXPECT_EQ(BytesOf(merged), (std::vector<uint8_t> { 1, 2, 3, 0x80, 4, 5, 6, 0x40 }));
    }
    ImageData merged;
    EXPECT_FALSE(merged.MergeRgbAndAlpha(ImageData(1, 1, F::BGR888), alpha));              // sizes differ
    EXPECT_FALSE(merged.MergeRgbAndAlpha(ImageData(2, 1, F::ABGR8888), alpha));            // not three bytes
    EXPECT_FALSE(merged.MergeRgbAndAlpha(ImageData(2, 1, F::BGR888), ImageData(2, 1, F::BGR888)));
}

TEST(Color, ClampsEachComponent)
{
    const Kest::Color color(-5, 128, 300, 255);
    EXPECT_EQ(color, Kest::Color(0, 128, 255, 255));
    EXPECT_EQ(color.r, 0);
    EXPECT_EQ(color.b, 255);
}

TEST(Matrix3, QuaternionGivesItsRotation)
{
    // 90 degrees about z: x goes to y.
    const float half = std::sqrt(0.5f);
    const Kest::Matrix3 m = Kest::Matrix3::FromQuaternion(0, 0, half, half);
    const float expected[9] = { 0, -1, 0, 1, 0, 0, 0, 0, 1 };
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.m[i], expected[i], 1e-6f) << i;
    const Kest::Matrix3& identity = Kest::Matrix3::Identity();
    EXPECT_EQ(identity.At(0, 0), 1.0f);
    EXPECT_EQ(identity.At(0, 1), 0.0f);
    EXPECT_EQ(&identity, &Kest::Matrix3::Identity());
}

TEST(Matrix3, DecomposesA2DTransform)
{
    const float angle = 0.5f;
    Kest::Matrix3 m;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float values[9] = { 2 * c, -2 * s, 0, 2 * s, 2 * c, 0, 10, 20, 1 };
    std::memcpy(m.m, values, sizeof(values));
    float scale[2] = {};
    float rotation = 0;
    float translation[2] = {};
    ASSERT_TRUE(m.Decompose2D(scale, &rotation, translation));
    EXPECT_NEAR(scale[0], 2.0f, 1e-5f);
    EXPECT_NEAR(scale[1], 2.0f, 1e-5f);
    EXPECT_NEAR(rotation, angle, 1e-5f);
    EXPECT_EQ(translation[0], 10.0f);
    EXPECT_EQ(translation[1], 20.0f);

    Kest::Matrix3 flat;
    flat.m[8] = 1;
    rotation = 7;
    EXPECT_FALSE(flat.Decompose2D(nullptr, &rotation, nullptr));
    EXPECT_EQ(rotation, 0.0f);
    EXPECT_TRUE(flat.Decompose2D(scale, nullptr, nullptr));
}
