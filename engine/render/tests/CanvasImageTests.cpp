// Geometry of the image, bitmap and crossfade operations on a recording device.
#include "engine/render/Canvas.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/tests/TestBitmaps.h"
#include "testsupport/media/RecordingDevice.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Kest;
using Kest::Testing::TestBitmaps;
using Kest::Testing::MakeLoadedTexture;
using Kest::Testing::RecordingDevice;
using Kest::Testing::RecordingFactory;

namespace {

const Color White { 255, 255, 255, 255 };

struct Box {
    float left, top, right, bottom;
};

class CanvasImageTest : public ::testing::Test {
protected:
    // Corners of every quad of the last flush, in order top-left, bottom-left,
    // bottom-right, top-right.
    std::vector<VERTEX_XYZ_C_UV> Flushed()
    {
        canvas.Flush();
        std::vector<VERTEX_XYZ_C_UV> corners;
        for (const auto& draw : device.draws) {
            for (int32_t q = 0; q < draw.VertexCount() / 6; ++q) {
                // The quad batch writes b, b+1, b+2, b+2, b+3, b.
                corners.push_back(draw.Vertex(q * 6));
                corners.push_back(draw.Vertex(q * 6 + 1));
                corners.push_back(draw.Vertex(q * 6 + 2));
                corners.push_back(draw.Vertex(q * 6 + 4));
            }
        }
        device.draws.clear();
        return corners;
    }

    static Box BoxOf(const std::vector<VERTEX_XYZ_C_UV>& v, size_t quad = 0)
    {
        return { v[quad * 4].x, v[quad * 4].y, v[quad * 4 + 2].x, v[quad * 4 + 2].y };
    }

    RecordingDevice device;
    RecordingFactory factory;
    Canvas canvas { &device, &factory };
    TestBitmaps bitmaps;
    std::shared_ptr<Texture> texture = MakeLoadedTexture();
    std::shared_ptr<Texture> other = MakeLoadedTexture();
};

void ExpectBox(const Box& actual, const Box& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.left, expected.left) << what;
    EXPECT_FLOAT_EQ(actual.top, expected.top) << what;
    EXPECT_FLOAT_EQ(actual.right, expected.right) << what;
    EXPECT_FLOAT_EQ(actual.bottom, expected.bottom) << what;
}

}

TEST_F(CanvasImageTest, ImageOffsetsFollowTheDrawingOperation)
{
    ResourceBase::SetCollectionEpoch(ResourceBase::GetCollectionEpoch() + 1);
    Bitmap* bitmap = bitmaps.Add(64, 64, texture, { 100, 200 });
    EXPECT_FALSE(TestBitmaps::WasUsed(bitmap));
    // Offset (4, 6), drawn size 10 x 20, full size 16 x 32, at (8, 9) of the bitmap.
    const Image image(bitmap->GetReference(), { 8, 9, 10, 20 }, { 4, 6, 16, 32 });

    canvas.DrawImageAt(image, 100, 100);
    auto v = Flushed();
    ASSERT_EQ(v.size(), 4u);
    ExpectBox(BoxOf(v), { 96, 94, 106, 114 }, "at");
    EXPECT_EQ(v[0].u, 108.0f) << "texels include the bitmap's place in its texture";
    EXPECT_EQ(v[0].v, 209.0f);
    EXPECT_EQ(v[2].u, 118.0f);
    EXPECT_EQ(v[2].v, 229.0f);

    canvas.DrawImageStretched(image, 100, 100, 32, 64);
    ExpectBox(BoxOf(Flushed()), { 96, 94, 116, 134 }, "stretched");
    canvas.DrawImageScaled(image, White, 100, 100, 32, 64);
    ExpectBox(BoxOf(Flushed()), { 92, 88, 112, 128 }, "scaled");
    canvas.DrawImageStretched(image, 100, 100, -32, 64);
    ExpectBox(BoxOf(Flushed()), { 104, 94, 84, 134 }, "mirrored: offset added, right edge left of the left");
    EXPECT_TRUE(TestBitmaps::WasUsed(bitmap)) << "drawing stamps the bitmap for the sweep";
}

TEST_F(CanvasImageTest, RotatedImagesTurnTheOtherWayFromTheContext)
{
    Bitmap* bitmap = bitmaps.Add(20, 10, texture);
    const Image image = Image::FromBitmap(bitmap);
    canvas.DrawImageRotatedCentered(image, White, 50, 50, 90);
    const auto own = Flushed();

    canvas.Rotate(90, 50, 50);
    canvas.DrawImageRotatedCentered(image, White, 50, 50, 0);
    const auto context = Flushed();
    ASSERT_EQ(own.size(), 4u);
    ASSERT_EQ(context.size(), 4u);
    // Top-left corner (-10, -5) about (50, 50): the image turns it to (45, 60),
    // the context to (55, 40).
    EXPECT_NEAR(own[0].x, 45.0f, 1e-3f);
    EXPECT_NEAR(own[0].y, 60.0f, 1e-3f);
    EXPECT_NEAR(context[0].x, 55.0f, 1e-3f);
    EXPECT_NEAR(context[0].y, 40.0f, 1e-3f);
}

TEST_F(CanvasImageTest, BitmapOperationsUseWholeBitmapTexelsByDefault)
{
    Bitmap* bitmap = bitmaps.Add(32, 16, texture, { 64, 64 });
    canvas.DrawBitmapAt(bitmap, 10, 20);
    canvas.DrawBitmapStretched(bitmap, { 1, 2, 3, 255 }, 0, 0, 8, 4);
    canvas.DrawTexture(bitmap, { 0, 0, 5, 5 }, { 2, 3, 4, 5 });
    const auto v = Flushed();
    ASSERT_EQ(v.size(), 12u);
    ExpectBox(BoxOf(v, 0), { 10, 20, 42, 36 }, "at");
    EXPECT_EQ(v[2].u, 32.0f) << "bitmap texels are taken as they stand";
    ExpectBox(BoxOf(v, 1), { 0, 0, 8, 4 }, "stretched");
    EXPECT_EQ(v[4].color, (Color { 1, 2, 3, 255 }));
    EXPECT_EQ(v[8].u, 2.0f);
    EXPECT_EQ(v[10].v, 8.0f);

    canvas.DrawTextureRotatedCentered(bitmap, White, 100, 100, 180);
    const auto turned = Flushed();
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_NEAR(turned[0].x, 116.0f, 1e-3f);
    EXPECT_NEAR(turned[0].y, 108.0f, 1e-3f);
}

TEST_F(CanvasImageTest, MissingBitmapsOrTexturesDrawNothing)
{
    ResourceBase::SetCollectionEpoch(ResourceBase::GetCollectionEpoch() + 1);
    Bitmap* bare = bitmaps.Add(8, 8, nullptr);
    canvas.DrawImageAt(Image(), 0, 0);
    canvas.DrawImageAt(Image::FromBitmap(bare), 0, 0);
    canvas.DrawBitmapAt(nullptr, 0, 0);
    canvas.DrawBitmapAt(bare, 0, 0);
    {
        Image orphan;
        {
            Bitmap gone;
            orphan = Image(gone.GetReference(), { 0, 0, 4, 4 }, { 0, 0, 4, 4 });
        }
        canvas.DrawImageAt(orphan, 0, 0);
    }
    EXPECT_TRUE(Flushed().empty());
    EXPECT_FALSE(TestBitmaps::WasUsed(bare));
}

TEST_F(CanvasImageTest, MixCrossfadeDrawsOneTwoTextureQuadWithTheFactor)
{
    Bitmap* first = bitmaps.Add(16, 16, texture);
    Bitmap* second = bitmaps.Add(16, 16, other, { 16, 0 });
    canvas.SetAlpha(0.5f); // crossfade quads keep their own alpha
    canvas.DrawCrossfade(0, Image::FromBitmap(first), Image::FromBitmap(second), { 9, 8, 7, 51 }, { 10, 10, 40, 20 });
    ASSERT_EQ(device.draws.size(), 1u) << "drawn at once";
    const auto& draw = device.draws[0];
    EXPECT_EQ(draw.technique, "crossfade 3737 f=0.200 m=0");
    EXPECT_EQ(draw.stride, 32);
    ASSERT_EQ(draw.VertexCount(), 6);
    const auto bottomRight = draw.Vertex2(2);
    EXPECT_EQ(bottomRight.x, 50.0f);
    EXPECT_EQ(bottomRight.y, 30.0f);
    EXPECT_EQ(bottomRight.color, (Color { 9, 8, 7, 255 }));
    EXPECT_EQ(bottomRight.u1, 16.0f);
    EXPECT_EQ(bottomRight.u2, 32.0f);
    EXPECT_EQ(canvas.GetBatchKind(), Canvas::BatchNone);

    device.draws.clear();
    canvas.DrawCrossfade(1, Image::FromBitmap(first), Image::FromBitmap(second), White, { 0, 0, 4, 4 });
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].technique, "crossfade 3737 f=1.000 m=1") << "DrawCrossfade takes the mask mode";
}

TEST_F(CanvasImageTest, WithADrawModeACrossfadeIsTwoOverlaidQuads)
{
    Bitmap* first = bitmaps.Add(16, 16, texture);
    Bitmap* second = bitmaps.Add(16, 16, other);
    canvas.SetDrawMode(1);
    canvas.DrawCrossfade(0, Image::FromBitmap(first), Image::FromBitmap(second), { 1, 1, 1, 60 }, { 0, 0, 8, 8 });
    const auto v = Flushed();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color.a, 195);
    EXPECT_EQ(v[4].color.a, 60);
}

TEST_F(CanvasImageTest, CrossfadeAtSplitsTheRectanglesIntoOverlapAndDisjointRest)
{
    Bitmap* first = bitmaps.Add(20, 20, texture);
    Bitmap* second = bitmaps.Add(20, 20, other);
    const Image a = Image::FromBitmap(first);
    const Image b = Image::FromBitmap(second);
    canvas.DrawCrossfadeAt(1, a, b, White, 0, 0, 10, 10);
    EXPECT_TRUE(device.draws.empty()) << "only mix draws";

    canvas.DrawCrossfadeAt(0, a, b, { 255, 255, 255, 100 }, 0, 0, 10, 10);
    canvas.Flush();
    ASSERT_FALSE(device.draws.empty());
    const auto& overlap = device.draws[0];
    EXPECT_EQ(overlap.stride, 32);
    EXPECT_EQ(overlap.Vertex2(0).x, 10.0f);
    EXPECT_EQ(overlap.Vertex2(0).u1, 10.0f) << "the overlap's texels in the first image";
    EXPECT_EQ(overlap.Vertex2(0).u2, 0.0f);
    // Each image's rest is covered once: 400 - 100 pixels each.
    float area[2] { 0, 0 };
    for (size_t i = 1; i < device.draws.size(); ++i) {
        const auto& draw = device.draws[i];
        for (int32_t q = 0; q < draw.VertexCount() / 6; ++q) {
            const auto tl = draw.Vertex(q * 6);
            const auto br = draw.Vertex(q * 6 + 2);
            area[tl.color.a == 155 ? 0 : 1] += (br.x - tl.x) * (br.y - tl.y);
        }
    }
    EXPECT_EQ(area[0], 300.0f);
    EXPECT_EQ(area[1], 300.0f);
}

TEST_F(CanvasImageTest, ImagesOfOneAtlasPageBatchIntoOneDraw)
{
    Bitmap* left = bitmaps.Add(8, 8, texture, { 0, 0 });
    Bitmap* right = bitmaps.Add(8, 8, texture, { 8, 0 });
    for (int i = 0; i < 100; ++i) {
        canvas.DrawImageAt(Image::FromBitmap(left), static_cast<float>(i), 0);
        canvas.DrawImageAt(Image::FromBitmap(right), static_cast<float>(i), 10);
    }
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 6 * 200);
}
