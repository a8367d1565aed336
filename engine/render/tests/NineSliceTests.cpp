// Nine-slice frames and text with a background box on a recording device.
#include "engine/render/Canvas.h"
#include "engine/render/NineSliceImages.h"
#include "engine/render/TextWithBackground.h"
#include "testsupport/media/RecordingDevice.h"
#include "engine/render/tests/TestBitmaps.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontFamily.h"

#include <gtest/gtest.h>


using namespace Kest;
using Kest::Testing::MakeLoadedTexture;
using Kest::Testing::RecordingDevice;
using Kest::Testing::RecordingFactory;
using Kest::Testing::TestBitmaps;

namespace {

const Color White { 255, 255, 255, 255 };
const uint8_t NoTiling[6] { 0, 0, 0, 0, 0, 0 };

struct Piece {
    float x, y, width, height;
    float u, v, texelWidth, texelHeight;
};

class NineSliceTest : public ::testing::Test {
protected:
    // Every quad of the flush as destination and texel rectangles.
    std::vector<Piece> Pieces()
    {
        canvas.Flush();
        std::vector<Piece> pieces;
        for (const auto& draw : device.draws) {
            for (int32_t q = 0; q < draw.VertexCount() / 6; ++q) {
                const auto tl = draw.Vertex(q * 6);
                const auto br = draw.Vertex(q * 6 + 2);
                pieces.push_back({ tl.x, tl.y, br.x - tl.x, br.y - tl.y, tl.u, tl.v, br.u - tl.u, br.v - tl.v });
            }
        }
        device.draws.clear();
        return pieces;
    }

    RecordingDevice device;
    RecordingFactory factory;
    Canvas canvas { &device, &factory };
    TestBitmaps bitmaps;
    Bitmap* texture = bitmaps.Add(56, 56, MakeLoadedTexture());
};

}

TEST_F(NineSliceTest, BuildKeepsTheCornersAndResizesTheMiddle)
{
    const NineSliceImages frame = NineSliceImages::Build(texture, 221, 61, { 22, 22, 12, 12 }, NoTiling);
    struct Case { int part; RectF destination; RectI source; };
    const Case cases[] = {
        { 0, { 0, 0, 22, 22 }, { 0, 0, 22, 22 } },
        { 1, { 22, 0, 177, 22 }, { 22, 0, 12, 22 } },
        { 2, { 199, 0, 22, 22 }, { 34, 0, 22, 22 } },
        { 3, { 0, 22, 22, 17 }, { 0, 22, 22, 12 } },
        { 4, { 22, 22, 177, 17 }, { 22, 22, 12, 12 } },
        { 5, { 199, 22, 22, 17 }, { 34, 22, 22, 12 } },
        { 6, { 0, 39, 22, 22 }, { 0, 34, 22, 22 } },
        { 7, { 22, 39, 177, 22 }, { 22, 34, 12, 22 } },
        { 8, { 199, 39, 22, 22 }, { 34, 34, 22, 22 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame.destination[c.part], c.destination) << c.part;
        EXPECT_EQ(frame.source[c.part], c.source) << c.part;
        EXPECT_EQ(frame.images[c.part].GetWidth(), static_cast<float>(c.source.width)) << c.part;
    }

    DrawNineSliceImages(canvas, texture, White, 100, 200, frame);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 9u) << "stretched parts are one quad each";
    EXPECT_EQ(pieces[8].x, 299.0f);
    EXPECT_EQ(pieces[8].y, 239.0f);
    EXPECT_EQ(pieces[4].width, 177.0f);
    EXPECT_EQ(pieces[4].texelWidth, 12.0f);
}

TEST_F(NineSliceTest, ATiledEdgeRepeatsWholeTilesAndCutsTheLast)
{
    const uint8_t topOnly[6] { 1, 0, 0, 0, 0, 0 };
    // Top source width 12, top destination width 40.
    const NineSliceImages frame = NineSliceImages::Build(texture, 84, 56, { 22, 22, 12, 12 }, topOnly);
    ASSERT_EQ(frame.destination[1].width, 40.0f);
    DrawNineSliceImages(canvas, texture, White, 0, 0, frame);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 8u + 4u);
    const Piece* top = &pieces[8]; // the eight other parts come first
    const float xs[4] { 22, 34, 46, 58 };
    const float widths[4] { 12, 12, 12, 4 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(top[i].x, xs[i]) << i;
        EXPECT_EQ(top[i].width, widths[i]) << i;
        EXPECT_EQ(top[i].texelWidth, widths[i]) << "the last piece is cut, not squeezed";
        EXPECT_EQ(top[i].height, 22.0f);
    }
}

TEST_F(NineSliceTest, ATiledCentreFillsRowByRow)
{
    const uint8_t centre[6] { 0, 0, 0, 0, 1, 1 };
    // Centre 30 x 20 from a 12 x 12 tile: rows 12 and 8 high, columns 12, 12, 6.
    const NineSliceImages frame = NineSliceImages::Build(texture, 74, 64, { 22, 22, 12, 12 }, centre);
    DrawNineSliceImages(canvas, texture, White, 0, 0, frame);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 8u + 6u);
    const Piece* tiles = &pieces[8];
    const float widths[6] { 12, 12, 6, 12, 12, 6 };
    const float heights[6] { 12, 12, 12, 8, 8, 8 };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tiles[i].width, widths[i]) << i;
        EXPECT_EQ(tiles[i].height, heights[i]) << i;
        EXPECT_EQ(tiles[i].texelWidth, widths[i]) << i;
        EXPECT_EQ(tiles[i].texelHeight, heights[i]) << i;
    }
    EXPECT_EQ(tiles[5].x, 46.0f);
    EXPECT_EQ(tiles[5].y, 34.0f);
}

TEST_F(NineSliceTest, ATargetSmallerThanTheCornersGivesNegativeMiddles)
{
    const uint8_t edges[6] { 1, 1, 0, 0, 0, 0 };
    const NineSliceImages frame = NineSliceImages::Build(texture, 30, 30, { 22, 22, 12, 12 }, edges);
    EXPECT_EQ(frame.destination[4].width, -14.0f);
    DrawNineSliceImages(canvas, texture, White, 0, 0, frame);
    const auto pieces = Pieces();
    // Four corners, the stretched right, bottom and centre; the tiled top and left draw nothing.
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_EQ(pieces[2].width, -14.0f) << "the stretched centre keeps its negative size";
}

TEST_F(NineSliceTest, AZeroWidthTileIsStretchedInsteadOfRepeated)
{
    const uint8_t all[6] { 1, 1, 1, 1, 1, 1 };
    // A centre rectangle without width: the top, centre and bottom tiles are 0 wide.
    const NineSliceImages frame = NineSliceImages::Build(texture, 100, 80, { 22, 22, 0, 12 }, all);
    ASSERT_EQ(frame.source[1].width, 0);
    DrawNineSliceImages(canvas, texture, White, 0, 0, frame);
    // It ends: four corners and three whole 12-high tiles down each side; the
    // stretched parts without width have no texels to show.
    const auto pieces = Pieces();
    EXPECT_EQ(pieces.size(), 10u);
}

TEST_F(NineSliceTest, AFrameWithoutTextureDrawsNothing)
{
    const uint8_t all[6] { 1, 1, 1, 1, 1, 1 };
    const NineSliceImages frame = NineSliceImages::Build(nullptr, 100, 80, { 22, 22, 12, 12 }, all);
    EXPECT_EQ(frame.destination[4], (RectF {}));
    EXPECT_EQ(frame.tile[0], 1) << "the default frame tiles";
    DrawNineSliceImages(canvas, nullptr, White, 0, 0, frame);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(NineSliceTest, AMovedFrameKeepsItsImages)
{
    NineSliceImages built = NineSliceImages::Build(texture, 80, 80, { 22, 22, 12, 12 }, NoTiling);
    NineSliceImages moved = std::move(built);
    DrawNineSliceImages(canvas, texture, White, 0, 0, moved);
    EXPECT_EQ(Pieces().size(), 9u);
}

TEST_F(NineSliceTest, TextWithoutADefaultFontDrawsNothing)
{
    Font::SetDefault(nullptr);
    DrawTextWithBackground(canvas, "abc", 10, 20, White, 0, { 0, 0, 0, 200 });
    DrawTextWithBackgroundW(canvas, u"abc", 10, 20, White, 0, { 0, 0, 0, 200 });
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(NineSliceTest, TextGetsABoxTwoPixelsLargerThanItsLine)
{
    // A 16-pixel font whose glyphs advance 7 pixels and have no layers to draw.
    FontDescriptor descriptor;
    descriptor.defaultSize = 16.0f;
    descriptor.metrics.size = 16.0f;
    descriptor.metrics.height = 16.0f;
    for (const char code : { 'a', 'b', 'c' }) {
        GlyphRecord glyph;
        glyph.code = static_cast<uint32_t>(code);
        glyph.advance = 7.0f;
        descriptor.glyphs.Add(glyph);
    }
    auto family = std::make_shared<FontFamily>();
    family->SetDescriptor(descriptor);
    std::shared_ptr<Font> font = family->GetFont(StringT<char>(), 16);
    ASSERT_TRUE(font);
    ASSERT_EQ(font->GetLineHeight(), 16.0f);
    const float width = font->MeasureTextWidth(u"abc", 3);

    Font::SetDefault(font.get());
    DrawTextWithBackground(canvas, "abc", 10, 20, White, 0, { 1, 2, 3, 200 });
    Font::SetDefault(nullptr);
    const auto pieces = Pieces();
    ASSERT_GE(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].x, 8.0f);
    EXPECT_EQ(pieces[0].y, 18.0f);
    EXPECT_EQ(pieces[0].width, width + 4.0f);
    EXPECT_EQ(pieces[0].height, 20.0f);
}
