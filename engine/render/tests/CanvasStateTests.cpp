// The drawing context's state on a recording device: when it flushes, what
// technique and scissor each draw gets, and how transforms place vertices.
#include "engine/graphics/Matrix3.h"
#include "engine/render/Canvas.h"
#include "engine/render/Effect.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/VertexBuffer.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/ScopedRenderState.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/tests/TestBitmaps.h"
#include "testsupport/media/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Kest;
using Kest::Testing::MakeLoadedTexture;
using Kest::Testing::RecordingDevice;
using Kest::Testing::RecordingFactory;

namespace {

const Color White { 255, 255, 255, 255 };

class CanvasStateTest : public ::testing::Test {
protected:
    void Quad(const std::shared_ptr<Texture>& texture = {}, Color color = White, float x = 0.0f, float y = 0.0f)
    {
        const PointF corners[4] { { x, y }, { x, y + 10 }, { x + 10, y + 10 }, { x + 10, y } };
        canvas.AddQuad(texture, color, corners, corners);
    }

    // The first vertex of the last draw.
    PointF FirstCorner() const
    {
        const auto v = device.draws.back().Vertex(0);
        return { v.x, v.y };
    }

    RecordingDevice device;
    RecordingFactory factory;
    Canvas canvas { &device, &factory };
};

bool Near(PointF a, PointF b)
{
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

}

TEST_F(CanvasStateTest, SameTextureQuadsShareOneDrawAlternatingTexturesDoNot)
{
    auto a = MakeLoadedTexture();
    auto b = MakeLoadedTexture();
    Quad(a);
    Quad(a);
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 12);

    device.draws.clear();
    Quad(a);
    Quad(b);
    Quad(a);
    canvas.Flush();
    EXPECT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(canvas.GetBoundTexture(), a) << "the last texture stays bound after the flush";
}

TEST_F(CanvasStateTest, BlendKindsMapToDescriptorsAndFlushOnlyOnChange)
{
    struct Case { int32_t kind; uint32_t blend; };
    const Case cases[] = { { 0, 0 }, { 2, 0x3131 }, { 3, 0x4040 }, { 1, 0x3737 }, { 7, 0x3737 }, { -5, 0x3737 } };
    for (const Case& c : cases) {
        canvas.SetBlendMode(c.kind);
        EXPECT_EQ(canvas.GetBlend(), c.blend) << c.kind;
    }

    Quad();
    canvas.SetBlendMode(1);
    canvas.SetBlendMode(7);
    EXPECT_TRUE(device.draws.empty()) << "already normal: no flush";
    canvas.SetBlendMode(2);
    ASSERT_EQ(device.draws.size(), 1u);
    Quad();
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].technique.rfind("texture 3737", 0), 0u) << device.draws[0].technique;
    EXPECT_EQ(device.draws[1].technique.rfind("texture 3131", 0), 0u) << device.draws[1].technique;
}

TEST_F(CanvasStateTest, DrawModeAndModeColorChooseTheOverlayTechnique)
{
    canvas.SetDrawMode(2);
    canvas.SetModeColor({ 10, 20, 30, 40 });
    Quad();
    canvas.SetModeColor({ 10, 20, 30, 40 });
    canvas.SetDrawMode(2);
    EXPECT_TRUE(device.draws.empty()) << "unchanged values do not flush";
    canvas.SetDrawMode(2 | 4);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].technique.substr(0, 14), "overlay 3737/2");
    EXPECT_NE(device.draws[0].technique.find("color=10,20,30,40"), std::string::npos) << device.draws[0].technique;
}

TEST_F(CanvasStateTest, AlphaIsClampedAndScalesQuadsAndLines)
{
    struct Case { float alpha; uint8_t opacity; };
    const Case cases[] = { { 1.5f, 255 }, { -1.0f, 0 }, { 0.5f, 127 }, { 1.0f, 255 }, { 0.0f, 0 } };
    for (const Case& c : cases) {
        canvas.SetAlpha(c.alpha);
        EXPECT_EQ(canvas.GetOpacity(), c.opacity) << c.alpha;
    }
    canvas.SetAlpha(128.0f / 255.0f);
    EXPECT_EQ(canvas.GetOpacity(), 128);
    EXPECT_TRUE(device.draws.empty()) << "opacity does not flush";
    canvas.DrawLine({ 1, 2, 3, 200 }, 0, 0, 10, 0);
    Quad({}, { 9, 9, 9, 255 });
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].kind, PrimitiveKind::Lines);
    EXPECT_EQ(device.draws[0].Vertex(0).color, (Color { 1, 2, 3, 100 }));
    EXPECT_EQ(device.draws[1].Vertex(0).color, (Color { 9, 9, 9, 128 }));
}

TEST_F(CanvasStateTest, ScaleAndRotateByIdentityKeepTranslationOnlyForm)
{
    canvas.Translate(5, 6);
    canvas.Scale(1, 1);
    canvas.Rotate(0, 3, 4);
    canvas.RotateAboutOrigin(0);
    canvas.Transform(1, 1, 7, 7);
    EXPECT_FALSE(canvas.GetTransform().hasMatrix);
    EXPECT_EQ(canvas.GetTransform().translationX, 5);

    canvas.Rotate(90, 0, 0);
    canvas.Translate(10, 0);
    ASSERT_TRUE(canvas.GetTransform().hasMatrix);
    // The translation is in the rotated frame: local (10, 0) lands 10 below (5, 6).
    EXPECT_TRUE(Near(canvas.TransformPoint(0, 0), { 5, 16 }));
}

TEST_F(CanvasStateTest, ScaleAndRotateAboutAPointLeaveThePointInPlace)
{
    canvas.Transform(2, 3, 50, 40);
    EXPECT_TRUE(Near(canvas.TransformPoint(50, 40), { 50, 40 }));
    EXPECT_TRUE(Near(canvas.TransformPoint(51, 41), { 52, 43 }));
    canvas.ResetTransform();
    canvas.Rotate(90, 50, 40);
    EXPECT_TRUE(Near(canvas.TransformPoint(50, 40), { 50, 40 }));
    EXPECT_TRUE(Near(canvas.TransformPoint(60, 40), { 50, 50 })) << "positive degrees turn x toward +y";
}

TEST_F(CanvasStateTest, SetTransformWithAPureTranslationReturnsToTranslationForm)
{
    Matrix3 shift;
    const float values[9] { 1, 0, 99, 0, 1, 99, 12, 34, 1 }; // the third column is not looked at
    std::copy(values, values + 9, shift.m);
    canvas.Scale(2, 2);
    canvas.SetTransform(shift);
    EXPECT_FALSE(canvas.GetTransform().hasMatrix);
    EXPECT_TRUE(Near(canvas.TransformPoint(1, 1), { 13, 35 }));

    Matrix3 scale;
    const float scaled[9] { 2, 0, 0, 0, 2, 0, 1, 1, 1 };
    std::copy(scaled, scaled + 9, scale.m);
    canvas.SetTransform(scale);
    EXPECT_TRUE(canvas.GetTransform().hasMatrix);
    canvas.MultiplyMatrix(scale);
    EXPECT_TRUE(Near(canvas.TransformPoint(1, 1), { 7, 7 })) << "A applies first, then the old matrix";
}

TEST_F(CanvasStateTest, PopStateFlushesThePushedStatesGeometry)
{
    Quad();
    canvas.PushState();
    EXPECT_TRUE(device.draws.empty());
    canvas.SetBlendMode(2);
    canvas.SetAlpha(0.5f);
    Quad();
    canvas.PopState();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].technique.rfind("texture 3131", 0), 0u);
    EXPECT_EQ(device.draws[1].Vertex(0).color.a, 127);
    Quad();
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[2].technique.rfind("texture 3737", 0), 0u);
    EXPECT_EQ(device.draws[2].Vertex(0).color.a, 255);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    canvas.PopState(); // unpaired: ignored
    EXPECT_EQ(canvas.GetBlend(), 0x3737u);
}

TEST_F(CanvasStateTest, TheStateStackGrowsInBlocksAndRestoresInOrder)
{
    for (int i = 0; i < 40; ++i) {
        canvas.SetAlpha(static_cast<float>(i) / 100.0f);
        canvas.PushState();
    }
    EXPECT_EQ(canvas.GetStateDepth(), 40);
    for (int i = 39; i >= 0; --i) {
        canvas.PopState();
        EXPECT_EQ(canvas.GetOpacity(), static_cast<uint8_t>(static_cast<double>(i / 100.0f) * 255.0)) << i;
    }
}

TEST_F(CanvasStateTest, ClipRectanglesBecomeScissorsScaledByTheViewport)
{
    struct Case { RectF clip; RectI scissor; };
    const Case cases[] = {
        { { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },              // no clipping
        { { 10, 20, 30, 40 }, { 20, 40, 60, 80 } },      // twice the logical screen
        { { 10, 20, 0.3f, 40 }, { 20, 40, 1, 80 } },     // at least one pixel wide
        { { -10, -10, 30, 30 }, { 0, 0, 40, 40 } },      // limited to the viewport
        { { 500, 300, 100, 100 }, { 1000, 600, 24, 168 } },
    };
    canvas.SetScreenSize(512, 384);
    for (const Case& c : cases) {
        device.draws.clear();
        canvas.SetClipRect(c.clip);
        Quad();
        canvas.Flush();
        ASSERT_EQ(device.draws.size(), 1u);
        EXPECT_EQ(device.draws[0].scissor, c.scissor) << c.clip.x << "," << c.clip.width;
    }
}

TEST_F(CanvasStateTest, AClipOutsideTheViewportDrawsNothing)
{
    const RectF outside[] = { { 2000, 0, 50, 50 }, { 0, -500, 50, 100 }, { 1024, 0, 10, 10 } };
    for (const RectF& clip : outside) {
        canvas.SetClipRect(clip);
        Quad();
        canvas.DrawLine(White, 0, 0, 5, 5);
        canvas.Flush();
        EXPECT_TRUE(device.draws.empty()) << clip.x << "," << clip.y;
    }
    canvas.ResetClip();
    Quad();
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].scissor, (RectI {}));
}

TEST_F(CanvasStateTest, DrawWithEffectFlushesPendingQuadsAndDrawsAtOnce)
{
    RecordingFactory other;
    auto technique = other.CreateColorTechnique({});
    Quad();
    const VERTEX_XYZ_C_UV vertices[3] { { 0, 0, 0, White, 0, 0 }, { 1, 0, 0, White, 0, 0 }, { 0, 1, 0, White, 0, 0 } };
    const uint16_t indices[3] { 0, 1, 2 };
    canvas.Translate(5, 7);
    canvas.DrawWithEffect(technique.get(), nullptr, PrimitiveKind::Triangles, indices, 3, vertices, sizeof vertices);
    EXPECT_EQ(canvas.GetBatchKind(), Canvas::BatchNone);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].count, 6) << "the quad first";
    EXPECT_EQ(device.draws[1].count, 3);
    EXPECT_EQ(device.draws[1].technique, "color 0");
    // The transform travels as the world matrix, which is reset afterwards.
    EXPECT_EQ(factory.globals->world.At(3, 0), 0.0f);
    canvas.DrawWithEffect(nullptr, nullptr, PrimitiveKind::Triangles, indices, 3, vertices, sizeof vertices);
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(CanvasStateTest, MeshesNeedALoadedTextureAndAreTransformed)
{
    auto loaded = MakeLoadedTexture();
    auto pending = std::make_shared<Texture>();
    const VERTEX_XYZ_C_UV vertices[3] { { 0, 0, 0, White, 1, 2 }, { 4, 0, 0, White, 3, 4 }, { 0, 4, 0, White, 5, 6 } };
    const uint16_t indices[3] { 0, 1, 2 };
    canvas.DrawTexturedMesh(pending, indices, 3, vertices, 3);
    canvas.DrawTexturedMesh({}, indices, 3, vertices, 3);
    canvas.Flush();
    EXPECT_TRUE(device.draws.empty());
    canvas.Translate(100, 200);
    canvas.DrawTexturedMesh(loaded, indices, 3, vertices, 3);
    canvas.DrawTexturedMesh(loaded, indices, 3, vertices, 3);
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].indices, (std::vector<uint16_t> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ(device.draws[0].Vertex(1).x, 104.0f);
    EXPECT_EQ(device.draws[0].Vertex(1).u, 3.0f) << "texels as given";
}

TEST_F(CanvasStateTest, OrthoMapsTheScreenToClipSpace)
{
    canvas.SetOrtho(0, 1024, 768, 0);
    const Matrix4& m = canvas.GetProjection2D();
    auto project = [&](float x, float y) {
        return PointF { x * m.At(0, 0) + y * m.At(1, 0) + m.At(3, 0), x * m.At(0, 1) + y * m.At(1, 1) + m.At(3, 1) };
    };
    EXPECT_TRUE(Near(project(0, 0), { -1, 1 }));
    EXPECT_TRUE(Near(project(1024, 768), { 1, -1 }));
    EXPECT_FLOAT_EQ(m.At(3, 2), 0.5f);

    Quad();
    canvas.Flush();
    const int sets = factory.globals->projectionSets;
    canvas.SetOrtho(0, 512, 384, 0);
    Quad();
    canvas.Flush();
    EXPECT_EQ(factory.globals->projectionSets, sets + 1) << "a new projection in 2D mode is handed over again";
}

TEST_F(CanvasStateTest, ScopedRenderStateRestoresOnlyTheTransform)
{
    canvas.Translate(3, 4);
    {
        ScopedRenderState saved(&canvas);
        canvas.Rotate(45, 0, 0);
        canvas.SetBlendMode(2);
        saved.Restore();
    }
    EXPECT_FALSE(canvas.GetTransform().hasMatrix);
    EXPECT_TRUE(Near(canvas.TransformPoint(0, 0), { 3, 4 }));
    EXPECT_EQ(canvas.GetBlend(), 0x3131u);
    ScopedRenderState none(nullptr);
    none.Restore();
}

TEST_F(CanvasStateTest, AContextWithoutDeviceOnlyKeepsState)
{
    Canvas bare(nullptr, nullptr);
    const PointF corners[4] {};
    bare.AddQuad({}, White, corners, corners);
    bare.DrawLine(White, 0, 0, 1, 1);
    bare.FillRect(0xFF000000u, 1, 2, 3, 4);
    ASSERT_EQ(bare.GetPendingRects().size(), 1u);
    bare.Flush();
    EXPECT_TRUE(bare.GetPendingRects().empty());
}

TEST_F(CanvasStateTest, AResetContextDrawsLikeANewOne)
{
    canvas.PushState();
    canvas.SetBlendMode(2);
    canvas.Translate(9, 9);
    canvas.SetClipRect({ 1, 1, 5, 5 });
    Quad(MakeLoadedTexture());
    canvas.Reset();
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    EXPECT_EQ(canvas.GetBlend(), 0x3737u);
    EXPECT_EQ(canvas.GetBoundTexture(), nullptr);
    device.draws.clear();
    const int made = device.buffersCreated;
    Quad();
    canvas.Flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].scissor, (RectI {}));
    EXPECT_TRUE(Near(FirstCorner(), { 0, 0 }));
    EXPECT_EQ(device.buffersCreated, made) << "buffers are kept";
}

namespace {

class MarkerEffect : public Effect {
public:
    MarkerEffect() : Effect(nullptr) {}
    void Apply(RenderDevice* device) override { static_cast<RecordingDevice*>(device)->technique = "effect"; }
};

}

TEST_F(CanvasStateTest, Draw3DUsesThe3DMatricesAndTheWholeIndexBuffer)
{
    MarkerEffect effect;
    auto indices = device.CreateIndexBuffer(1, 12, nullptr, nullptr);
    auto vertices = device.CreateVertexBuffer(24 * 4, nullptr, nullptr);
    Matrix4 projection;
    projection.At(0, 0) = 3.0f;
    canvas.Set3DProjection(projection);
    Matrix4 world;
    world.At(3, 0) = 42.0f;

    Quad();
    canvas.Draw3D(&effect, vertices.get(), nullptr, world);
    canvas.Draw3D(nullptr, vertices.get(), indices.get(), world);
    EXPECT_TRUE(device.draws.empty()) << "nothing without effect and both buffers, not even a flush";

    canvas.Draw3D(&effect, vertices.get(), indices.get(), world);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].technique, "effect");
    EXPECT_EQ(device.draws[1].count, 6);
    EXPECT_EQ(canvas.GetPipelineMode(), Canvas::Pipeline3D);
    EXPECT_EQ(factory.globals->projection.At(0, 0), 3.0f);
    EXPECT_EQ(factory.globals->world.At(3, 0), 0.0f) << "the world is reset after the draw";

    Quad();
    canvas.Flush();
    EXPECT_EQ(canvas.GetPipelineMode(), Canvas::Pipeline2D);
    EXPECT_NE(factory.globals->projection.At(0, 0), 3.0f) << "2D drawing hands the 2D projection back";
}
