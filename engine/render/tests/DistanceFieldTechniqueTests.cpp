// Distance-field text: the generated program, its edges and offsets, and
// glyphs drawn on Mesa.
#include "engine/render/DistanceFieldTechniqueCache.h"
#include "engine/graphics/ImageData.h"
#include "engine/render/ClearParams.h"
#include "engine/render/DistanceFieldParams.h"
#include "engine/render/GLDistanceFieldTechnique.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/Matrix4.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/tests/EffectRecordingDevice.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/resources/Texture.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using namespace Kest;
using Kest::Testing::EffectRecordingDevice;
using Kest::Testing::HeadlessSurface;
using Kest::Testing::SizedTexture2D;

namespace {

Array<uint8_t> Flags(std::initializer_list<int> values)
{
    Array<uint8_t> flags;
    for (int value : values)
        flags.Add(static_cast<uint8_t>(value));
    return flags;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

DistanceFieldLayer Layer(std::array<float, 4> color, float radius, float penumbra, float smoothing,
                         float offsetU = 0.0f, float offsetV = 0.0f)
{
    DistanceFieldLayer layer;
    for (int i = 0; i < 4; ++i)
        layer.color[i] = color[i];
    layer.radius = radius;
    layer.penumbra = penumbra;
    layer.smoothing = smoothing;
    layer.offsetU = offsetU;
    layer.offsetV = offsetV;
    return layer;
}

}

TEST(DistanceFieldSource, OneLayerIsGeneratedExactly)
{
    const std::string expected =
        "#ifdef GL_ES\n"
        "precision lowp float;\n"
        "#endif\n\n"
        "#ifdef GL_ES\n"
        "varying mediump vec2 v_texcoord0;\n"
        "#else\n"
        "varying vec2 v_texcoord0;\n"
        "#endif\n\n"
        "uniform sampler2D u_sampler0;\n"
        "varying vec4 v_color;\n"
        "uniform vec2 u_edges0;\n"
        "\n"
        "uniform vec4 u_color0;\n"
        "\n"
        "void main()\n"
        "{\n"
        "    float distance = texture2D(u_sampler0, v_texcoord0).a;\n"
        "    float alpha0 = u_color0.a * smoothstep(u_edges0.x, u_edges0.y, distance);\n"
        "    vec4 color0 = vec4(u_color0.rgb * alpha0, 1.0 - alpha0);\n"
        "\n"
        "    gl_FragColor.rgb = v_color.a * v_color.rgb * color0.rgb;\n"
        "    gl_FragColor.a = v_color.a * (1.0 - color0.a);\n"
        "}\n";
    EXPECT_EQ(GLDistanceFieldTechnique::GenerateFragmentSource(Flags({ 0 })), expected);
}

TEST(DistanceFieldSource, AnOffsetLayerGetsItsOwnUniformAndSample)
{
    const std::string source = GLDistanceFieldTechnique::GenerateFragmentSource(Flags({ 0, 1 }));
    EXPECT_EQ(CountOf(source, "u_texcoord_offset0"), 0);
    EXPECT_NE(source.find("#ifdef GL_ES\nuniform mediump vec2 u_texcoord_offset1;\n#else\n"
                          "uniform vec2 u_texcoord_offset1;\n#endif\n\n"),
              std::string::npos);
    EXPECT_NE(source.find("    float distance1 = texture2D(u_sampler0, v_texcoord0 - u_texcoord_offset1).a;\n"
                          "    float alpha1 = u_color1.a * smoothstep(u_edges1.x, u_edges1.y, distance1);\n"),
              std::string::npos);
    EXPECT_EQ(CountOf(source, "texture2D("), 2);
    EXPECT_NE(source.find("(color0.rgb * color1.a + color1.rgb)"), std::string::npos);

    // Counts other than 1 to 3 declare their layers but write no colour.
    const std::string four = GLDistanceFieldTechnique::GenerateFragmentSource(Flags({ 0, 0, 0, 0 }));
    EXPECT_NE(four.find("vec4 color3"), std::string::npos);
    EXPECT_EQ(CountOf(four, "gl_FragColor"), 0);
}

TEST(DistanceFieldApply, EdgesFollowSpreadScaleRadiusAndPenumbra)
{
    EffectRecordingDevice device;
    GLDistanceFieldTechnique technique(&device, Flags({ 0, 0 }));
    DistanceFieldParams params;
    params.texture = std::make_shared<Texture>(std::make_shared<SizedTexture2D>(256, 128), nullptr);
    params.spread = 8.0f;
    params.scale = 2.0f;
    params.layers[0] = Layer({ 1, 0.5f, 0.25f, 1 }, 0.0f, 1.0f, 1.5f);
    params.layers[1] = Layer({ 0, 0, 0, 1 }, 2.0f, 1.0f, 1.5f);
    params.layerCount = 2;
    technique.Apply(&device, &params);

    EXPECT_EQ(device.Values(HashUniformName("u_edges0")), (std::vector<float> { 0.3125f, 0.75f }));
    EXPECT_EQ(device.Values(HashUniformName("u_edges1")), (std::vector<float> { 0.1875f, 0.625f }));
    EXPECT_EQ(device.Values(HashUniformName("u_color0")), (std::vector<float> { 1, 0.5f, 0.25f, 1 }));
    EXPECT_EQ(device.Values(HashUniformName("u_scale_tex0")), (std::vector<float> { 1.0f / 256, 1.0f / 128 }));
    EXPECT_EQ(device.Values(HashUniformName("u_sampler0")).size(), 1u);
    EXPECT_EQ(device.stateCalls, 1);
    EXPECT_FALSE(device.Has(HashUniformName("u_texcoord_offset0")));
    EXPECT_FALSE(device.Has(HashUniformName("u_texcoord_offset1")));

    // Without penumbra and smoothing the two edges coincide: a hard edge.
    params.layers[0] = Layer({ 1, 1, 1, 1 }, 0.0f, 0.0f, 0.0f);
    technique.Apply(&device, &params);
    const auto& hard = device.Values(HashUniformName("u_edges0"));
    EXPECT_EQ(hard[0], hard[1]);
}

TEST(DistanceFieldApply, AnOffsetLayerAlwaysGetsItsOffset)
{
    struct Case {
        int flag;
        float u, v;
        bool expectSet;
    };
    const Case cases[] = {
        { 1, 0.0f, 0.0f, true },   // its program reads the uniform, so (0, 0) is set too
        { 1, 0.25f, -0.5f, true },
        { 0, 0.0f, 0.0f, false },  // no uniform to feed
    };
    for (const Case& c : cases) {
        EffectRecordingDevice device;
        GLDistanceFieldTechnique technique(&device, Flags({ 0, c.flag }));
        DistanceFieldParams params;
        params.texture = std::make_shared<Texture>(std::make_shared<SizedTexture2D>(16, 16), nullptr);
        params.layers[0] = Layer({ 1, 1, 1, 1 }, 0, 1, 1.5f);
        params.layers[1] = Layer({ 0, 0, 0, 1 }, 0, 1, 1.5f, c.u, c.v);
        params.layerCount = 2;
        technique.Apply(&device, &params);
        const uint32_t hash = HashUniformName("u_texcoord_offset1");
        ASSERT_EQ(device.Has(hash), c.expectSet) << c.flag << " " << c.u;
        if (c.expectSet)
            EXPECT_EQ(device.Values(hash), (std::vector<float> { c.u, c.v }));
    }
}

TEST(DistanceFieldApply, WithoutAGlyphTextureNothingIsSet)
{
    EffectRecordingDevice device;
    GLDistanceFieldTechnique technique(&device, Flags({ 0 }));
    DistanceFieldParams params;
    params.layerCount = 1;
    technique.Apply(&device, &params);
    params.texture = std::make_shared<Texture>(nullptr, nullptr);
    technique.Apply(&device, &params);
    EXPECT_EQ(device.uniformCalls, 0);
    EXPECT_EQ(device.stateCalls, 0);
}

namespace {

struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

class DistanceFieldDrawTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    static constexpr int FieldWidth = 8;

    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get());
    }

    void TearDown() override
    {
        m_factory.reset();
        HeadlessDeviceTest::TearDown();
    }

    // A glyph field: inside (alpha 255) on the left half, outside on the right.
    std::shared_ptr<Texture> MakeHalfField()
    {
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = FieldWidth;
        description.height = 4;
        auto texture = m_device->CreateTexture2D(description, nullptr);
        uint8_t texels[FieldWidth * 4 * 4] = {};
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < FieldWidth; ++x)
                texels[(y * FieldWidth + x) * 4 + 3] = x < FieldWidth / 2 ? 255 : 0;
        }
        texture->SetLevelData(0, sizeof(texels), texels, 4, nullptr);
        return std::make_shared<Texture>(texture, nullptr);
    }

    void BeginFrame()
    {
        m_device->BeginFrame();
        ClearToBlue();
        auto globals = m_factory->CreateRenderGlobals();
        globals->SetProjection(Matrix4::Identity());
        globals->SetView(Matrix4::Identity());
        globals->Apply(m_device.get());
    }

    void ClearToBlue()
    {
        ClearParams clear;
        clear.clearColor = true;
        clear.color[2] = 255;
        clear.color[3] = 255;
        m_device->Clear(clear);
    }

    // The whole surface, texture coordinates in field texels.
    void DrawQuad()
    {
        static Vertex quad[6];
        const float corners[6][4] = {
            { -1, -1, 0, 4 }, { 1, -1, FieldWidth, 4 }, { 1, 1, FieldWidth, 0 },
            { -1, -1, 0, 4 }, { 1, 1, FieldWidth, 0 }, { -1, 1, 0, 0 },
        };
        for (int i = 0; i < 6; ++i)
            quad[i] = { corners[i][0], corners[i][1], 0, 255, 255, 255, 255, corners[i][2], corners[i][3] };
        m_device->SetVertexData(quad, sizeof(quad));
        m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    }

    // The colour at a fraction of the surface width, mid height.
    std::array<int, 3> ColorAt(float fraction)
    {
        ImageData image;
        m_device->ReadPixels(image, { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height });
        const uint8_t* p = image.GetRow(HeadlessSurface::Height / 2)
            + static_cast<int>(fraction * HeadlessSurface::Width) * 4;
        return { p[0], p[1], p[2] };
    }

    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
};

bool Near(const std::array<int, 3>& pixel, std::array<int, 3> expected)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > 3)
            return false;
    }
    return true;
}

std::string Text(const std::array<int, 3>& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

}

TEST_F(DistanceFieldDrawTest, EveryStackShapeOfOneToThreeLayersCompiles)
{
    Kest::Testing::LogRecorder log;
    DistanceFieldTechniqueCache cache(m_factory.get());
    int made = 0;
    for (int count = 1; count <= 3; ++count) {
        for (int mask = 0; mask < (1 << count); ++mask) {
            Array<uint8_t> flags;
            for (int i = 0; i < count; ++i)
                flags.Add(static_cast<uint8_t>((mask >> i) & 1));
            RenderTechnique* technique = cache.GetTechnique(flags);
            EXPECT_NE(technique, nullptr) << count << " layers, mask " << mask;
            EXPECT_EQ(cache.GetTechnique(flags), technique) << "made once per shape";
            made += technique != nullptr;
        }
    }
    EXPECT_EQ(made, 2 + 4 + 8);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

TEST_F(DistanceFieldDrawTest, AProgramThatCannotBeBuiltIsLoggedAndNotMade)
{
    Kest::Testing::LogRecorder log;
    // Digits run out after layer 9: ':' is no name character.
    Array<uint8_t> flags;
    for (int i = 0; i < 11; ++i)
        flags.Add(0);
    EXPECT_EQ(GLDistanceFieldTechnique::Create(m_device.get(), flags), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].rfind("[GLDistanceFieldTechnique]: CreateFragmentShader() failed with error: ", 0), 0u);
    EXPECT_EQ(log.Lines()[1].rfind("[GLDistanceFieldTechnique]: CreateDistanceFieldProgram() failed with error: ", 0),
              0u);
}

TEST_F(DistanceFieldDrawTest, DrawsAFaceOverItsShiftedShadow)
{
    auto technique = m_factory->CreateDistanceFieldTechnique(Flags({ 1, 0 }));
    ASSERT_TRUE(technique);
    DistanceFieldParams params;
    params.texture = MakeHalfField();
    params.spread = 4.0f;
    params.scale = 1.0f;
    // Shadow at the bottom, shifted a quarter of the field to the right; red face on top.
    params.layers[0] = Layer({ 0, 1, 0, 1 }, 0.0f, 0.5f, 1.5f, 0.25f, 0.0f);
    params.layers[1] = Layer({ 1, 0, 0, 1 }, 0.0f, 0.5f, 1.5f);
    params.layerCount = 2;

    BeginFrame();
    technique->Apply(m_device.get(), &params);
    DrawQuad();
    EXPECT_TRUE(Near(ColorAt(0.25f), { 255, 0, 0 })) << Text(ColorAt(0.25f));
    EXPECT_TRUE(Near(ColorAt(0.62f), { 0, 255, 0 })) << Text(ColorAt(0.62f));
    EXPECT_TRUE(Near(ColorAt(0.9f), { 0, 0, 255 })) << Text(ColorAt(0.9f));

    // The same style without a shift must neither be dropped nor keep the
    // shift of the draw before.
    ClearToBlue();
    params.layers[0].offsetU = 0.0f;
    technique->Apply(m_device.get(), &params);
    DrawQuad();
    EXPECT_TRUE(Near(ColorAt(0.25f), { 255, 0, 0 })) << Text(ColorAt(0.25f));
    EXPECT_TRUE(Near(ColorAt(0.62f), { 0, 0, 255 })) << Text(ColorAt(0.62f));
    m_device->EndFrame();
}

TEST_F(DistanceFieldDrawTest, TheVertexColourTintsAndFadesTheGlyph)
{
    auto technique = m_factory->CreateDistanceFieldTechnique(Flags({ 0 }));
    ASSERT_TRUE(technique);
    DistanceFieldParams params;
    params.texture = MakeHalfField();
    params.spread = 4.0f;
    params.layers[0] = Layer({ 1, 1, 1, 1 }, 0.0f, 0.5f, 1.5f);
    params.layerCount = 1;
    BeginFrame();
    technique->Apply(m_device.get(), &params);
    static Vertex quad[6];
    const float corners[6][4] = {
        { -1, -1, 0, 4 }, { 1, -1, FieldWidth, 4 }, { 1, 1, FieldWidth, 0 },
        { -1, -1, 0, 4 }, { 1, 1, FieldWidth, 0 }, { -1, 1, 0, 0 },
    };
    // Yellow at half opacity over blue: premultiplied, so blue keeps half.
    for (int i = 0; i < 6; ++i)
        quad[i] = { corners[i][0], corners[i][1], 0, 255, 255, 0, 128, corners[i][2], corners[i][3] };
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    EXPECT_TRUE(Near(ColorAt(0.25f), { 128, 128, 127 })) << Text(ColorAt(0.25f));
    m_device->EndFrame();
}
