// The built-in programs and techniques on Mesa: they compile, link and draw
// what their parameters ask for.
#include "engine/graphics/ImageData.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLCrossfadeTechnique.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLTechniqueProgramLibrary.h"
#include "engine/render/GLTexture2D.h"
#include "engine/render/Matrix4.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/tests/CountingGL.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/resources/Texture.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

using namespace Kest;
using Kest::Testing::CountingGL;
using Kest::Testing::HeadlessSurface;

namespace {

// The standard layout: position, colour bytes, texture coordinate.
struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

// The crossfade layout adds a second texture coordinate.
struct CrossfadeVertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u0, v0;
    float u1, v1;
};

class TechniqueTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get()); // builds the programs
    }

    void TearDown() override
    {
        m_factory.reset();
        HeadlessDeviceTest::TearDown();
    }

    // A texture of one colour, or of two colours (left half, right half).
    std::shared_ptr<Texture2D> MakeTexture(const uint8_t left[4], const uint8_t* right = nullptr)
    {
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = 4;
        description.height = 4;
        auto texture = m_device->CreateTexture2D(description, nullptr);
        uint8_t texels[4 * 4 * 4];
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                std::memcpy(texels + (y * 4 + x) * 4, (right && x >= 2) ? right : left, 4);
        }
        texture->SetLevelData(0, sizeof(texels), texels, 4, nullptr);
        return texture;
    }

    // Identity matrices: positions are already in clip space.
    void SetMatrices()
    {
        auto globals = m_factory->CreateRenderGlobals();
        globals->SetProjection(Matrix4::Identity());
        globals->SetView(Matrix4::Identity());
        globals->Apply(m_device.get());
    }

    // A full-screen quad with texture coordinates 0..1 (normalized).
    void DrawQuad(const uint8_t color[4])
    {
        static Vertex quad[6];
        const float corners[6][4] = {
            { -1, -1, 0, 1 }, { 1, -1, 1, 1 }, { 1, 1, 1, 0 }, { -1, -1, 0, 1 }, { 1, 1, 1, 0 }, { -1, 1, 0, 0 },
        };
        for (int i = 0; i < 6; ++i)
            quad[i] = { corners[i][0], corners[i][1], 0, color[0], color[1], color[2], color[3], corners[i][2], corners[i][3] };
        m_device->SetVertexData(quad, sizeof(quad));
        m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    }

    void DrawCrossfadeQuad(const uint8_t color[4])
    {
        static CrossfadeVertex quad[6];
        const float corners[6][4] = {
            { -1, -1, 0, 1 }, { 1, -1, 1, 1 }, { 1, 1, 1, 0 }, { -1, -1, 0, 1 }, { 1, 1, 1, 0 }, { -1, 1, 0, 0 },
        };
        for (int i = 0; i < 6; ++i) {
            quad[i] = { corners[i][0], corners[i][1], 0, color[0], color[1], color[2], color[3],
                        corners[i][2], corners[i][3], corners[i][2], corners[i][3] };
        }
        m_device->SetVertexData(quad, sizeof(quad));
        m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    }

    void Begin()
    {
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.color[3] = 255;
        m_device->Clear(clear);
        SetMatrices();
    }

    std::array<int, 4> ReadPixel(int x, int y)
    {
        ImageData image;
        m_device->ReadPixels(image, { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height });
        const uint8_t* p = image.GetRow(y) + x * 4;
        return { p[0], p[1], p[2], p[3] };
    }

    static TechniqueDescription Normalized()
    {
        TechniqueDescription description;
        description.normalizedTexcoords = 1;
        return description;
    }

    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
};

bool Near(const std::array<int, 4>& pixel, std::array<int, 3> rgb, int tolerance = 2)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - rgb[i]) > tolerance)
            return false;
    }
    return true;
}

std::string Text(const std::array<int, 4>& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

}

TEST_F(TechniqueTest, EveryBuiltInProgramCompilesAndLinks)
{
    Kest::Testing::LogRecorder log;
    GLTechniqueProgramLibrary library(m_device.get());
    library.Build();
    EXPECT_TRUE(library.GetColorProgram());
    EXPECT_TRUE(library.GetTexturedProgram());
    EXPECT_TRUE(library.GetTexturedMaskedProgram());
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_TRUE(library.GetOverlayProgram(kind, false)) << kind;
        EXPECT_TRUE(library.GetOverlayProgram(kind, true)) << kind;
    }
    for (int index = 0; index < GLTechniqueProgramLibrary::CrossfadeProgramCount; ++index)
        EXPECT_TRUE(library.GetCrossfadeProgram(index)) << index;
    EXPECT_FALSE(library.GetOverlayProgram(0, false));
    EXPECT_FALSE(library.GetOverlayProgram(8, true));
    // The two vertex shaders are compiled once and shared.
    EXPECT_EQ(library.GetCachedVertexShaderCount(), 2);
    EXPECT_EQ(library.GetCachedFragmentShaderCount(), 3 + 14 + 8);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(TechniqueTest, AProgramThatFailsIsLoggedAndLeftOut)
{
    Kest::Testing::LogRecorder log;
    GLTechniqueProgramLibrary library(m_device.get());
    EXPECT_FALSE(library.CreateProgram("void main() { broken }", "void main() { gl_FragColor = vec4(1.0); }"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Can't create shader program\nShader compilation error:\n", 0), 0u)
        << log.Lines()[0];
    EXPECT_EQ(library.GetCachedVertexShaderCount(), 0) << "a failed shader is not cached";
}

TEST_F(TechniqueTest, ColorTechniqueDrawsTheVertexColour)
{
    auto technique = m_factory->CreateColorTechnique(TechniqueDescription {});
    ASSERT_TRUE(technique);
    Begin();
    technique->Apply(m_device.get(), nullptr);
    const uint8_t orange[4] = { 255, 128, 0, 255 };
    DrawQuad(orange);
    EXPECT_TRUE(Near(ReadPixel(10, 10), { 255, 128, 0 })) << Text(ReadPixel(10, 10));
    m_device->EndFrame();
}

TEST_F(TechniqueTest, TextureTechniqueMultipliesTheTextureByTheVertexColour)
{
    auto technique = m_factory->CreateTextureTechnique(Normalized());
    ASSERT_TRUE(technique);
    const uint8_t teal[4] = { 0, 200, 100, 255 };
    Texture resource(MakeTexture(teal), nullptr);
    TextureParams params;
    params.texture = &resource;
    Begin();
    technique->Apply(m_device.get(), &params);
    const uint8_t half[4] = { 128, 128, 128, 255 };
    DrawQuad(half);
    EXPECT_TRUE(Near(ReadPixel(10, 10), { 0, 100, 50 }, 3)) << Text(ReadPixel(10, 10));

    // Without any texture the device's white texture stands in, so the quad
    // shows its vertex colour even as the frame's first textured draw.
    m_device->EndFrame();
    Begin();
    TextureParams none;
    technique->Apply(m_device.get(), &none);
    const uint8_t violet[4] = { 120, 0, 240, 255 };
    DrawQuad(violet);
    EXPECT_TRUE(Near(ReadPixel(10, 10), { 120, 0, 240 })) << Text(ReadPixel(10, 10));
    m_device->EndFrame();
}

TEST_F(TechniqueTest, AnAlphaOnlyResourceUsesTheWhiteTextureAndTheMask)
{
    auto technique = m_factory->CreateTextureTechnique(TechniqueDescription {});
    ASSERT_TRUE(technique);
    const uint8_t maskTexel[4] = { 255, 0, 0, 255 };
    auto mask = MakeTexture(maskTexel);
    Texture resource(nullptr, mask);
    TextureParams params;
    params.texture = &resource;
    Begin();
    technique->Apply(m_device.get(), &params);
    GLTexture2D* white = static_cast<GLTexture2D*>(m_device->GetDefaultTexture());
    m_device->BindTextureUnit(0);
    m_device->BindTextureUnit(1);
    EXPECT_EQ(m_cache->GetBoundTexture(0), white->GetGLName());
    EXPECT_EQ(m_cache->GetBoundTexture(1), static_cast<GLTexture2D*>(mask.get())->GetGLName());
    // The scale comes from the mask (texel coordinates of a 4 x 4 texture)
    // and the masked program has every uniform it needs.
    const uint8_t color[4] = { 255, 255, 255, 255 };
    CountingGL::Reset();
    DrawQuad(color);
    EXPECT_EQ(CountingGL::Count("DrawArrays"), 1);
    EXPECT_EQ(CountingGL::Count("Uniform2fv"), 1);
    m_device->EndFrame();
}

TEST_F(TechniqueTest, OverlayKindsOutsideOneToSevenAreNotMade)
{
    for (uint32_t kind : { 0u, 8u }) {
        TechniqueDescription description;
        description.kind = kind;
        EXPECT_FALSE(m_factory->CreateOverlayTechnique(description)) << kind;
    }
    for (uint32_t kind = 1; kind <= 7; ++kind) {
        TechniqueDescription description;
        description.kind = kind;
        EXPECT_TRUE(m_factory->CreateOverlayTechnique(description)) << kind;
    }
}

TEST_F(TechniqueTest, OverlayOperationsCombineTextureAndColour)
{
    const uint8_t grey[4] = { 100, 100, 100, 255 };
    Texture resource(MakeTexture(grey), nullptr);
    struct Case {
        uint32_t kind;
        uint8_t color[4];
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        { 1, { 255, 0, 0, 255 }, { 255, 0, 0 } },     // tint fully to the colour
        { 2, { 50, 0, 0, 255 }, { 150, 100, 100 } },   // add
        { 3, { 255, 0, 128, 255 }, { 100, 0, 50 } },   // multiply
        { 7, { 255, 255, 0, 255 }, { 100, 100, 0 } },  // grey times colour
    };
    for (const Case& c : cases) {
        TechniqueDescription description = Normalized();
        description.kind = c.kind;
        auto technique = m_factory->CreateOverlayTechnique(description);
        ASSERT_TRUE(technique);
        OverlayParams params;
        params.texture = &resource;
        std::memcpy(params.color, c.color, 4);
        Begin();
        technique->Apply(m_device.get(), &params);
        const uint8_t white[4] = { 255, 255, 255, 255 };
        DrawQuad(white);
        EXPECT_TRUE(Near(ReadPixel(10, 10), c.expected, 3)) << "kind " << c.kind << ": " << Text(ReadPixel(10, 10));
        m_device->EndFrame();
    }
}

TEST_F(TechniqueTest, CrossfadeMixesAndMasks)
{
    auto technique = m_factory->CreateCrossfadeTechnique(Normalized());
    ASSERT_TRUE(technique);
    const uint8_t red[4] = { 255, 0, 0, 255 };
    const uint8_t blueHalf[4] = { 0, 0, 255, 128 };
    const uint8_t clear[4] = { 0, 0, 0, 0 };
    Texture a(MakeTexture(red), nullptr);
    Texture b(MakeTexture(blueHalf), nullptr);
    Texture transparent(MakeTexture(clear), nullptr);
    const uint8_t dim[4] = { 128, 128, 128, 255 };

    // Mask: A's colour with A's alpha times B's alpha; the vertex colour and
    // the factor do not apply. Blending shows the alpha in the colour.
    TechniqueDescription blended = Normalized();
    blended.blend = MakeBlendWord(BlendOperation::Add, BlendOperation::Add, BlendFactor::SrcAlpha,
                                  BlendFactor::OneMinusSrcAlpha, BlendFactor::One, BlendFactor::Zero);
    auto masking = m_factory->CreateCrossfadeTechnique(blended);
    CrossfadeParams mask;
    mask.textureA = &a;
    mask.textureB = &b;
    mask.blendingFactor = 1.0f;
    mask.mode = CrossfadeParams::ModeMask;
    Begin();
    masking->Apply(m_device.get(), &mask);
    DrawCrossfadeQuad(dim);
    EXPECT_TRUE(Near(ReadPixel(10, 10), { 128, 0, 0 }, 3)) << Text(ReadPixel(10, 10));
    m_device->EndFrame();

    // Mix halfway from a transparent A: B's colour is not darkened.
    CrossfadeParams mix;
    mix.textureA = &transparent;
    mix.textureB = &a;
    mix.blendingFactor = 0.5f;
    Begin();
    technique->Apply(m_device.get(), &mix);
    const uint8_t white[4] = { 255, 255, 255, 255 };
    DrawCrossfadeQuad(white);
    EXPECT_TRUE(Near(ReadPixel(10, 10), { 255, 0, 0 }, 3)) << Text(ReadPixel(10, 10));
    m_device->EndFrame();
}

TEST_F(TechniqueTest, CrossfadePicksTheStateForTheTextureCounts)
{
    struct Case {
        int32_t mode, a, b, index;
    };
    const Case cases[] = {
        { 0, 1, 1, 0 }, { 0, 1, 2, 1 }, { 0, 2, 1, 2 }, { 0, 2, 2, 3 },
        { 1, 1, 1, 4 }, { 1, 0, 2, 5 }, { 1, 2, 0, 6 }, { 1, 2, 2, 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GLCrossfadeTechnique::StateIndex(c.mode, c.a, c.b), c.index);
}

TEST_F(TechniqueTest, NormalizedCoordinatesUseUnitScale)
{
    const uint8_t left[4] = { 255, 0, 0, 255 };
    const uint8_t right[4] = { 0, 255, 0, 255 };
    Texture resource(MakeTexture(left, right), nullptr);
    TextureParams params;
    params.texture = &resource;
    // With texel coordinates 0..1 the whole quad samples the first texel
    // column; with normalized ones it spans the texture.
    struct Case {
        uint32_t normalized;
        std::array<int, 3> rightSide;
    };
    const Case cases[] = { { 1, { 0, 255, 0 } }, { 0, { 255, 0, 0 } } };
    for (const Case& c : cases) {
        TechniqueDescription description;
        description.normalizedTexcoords = c.normalized;
        auto technique = m_factory->CreateTextureTechnique(description);
        Begin();
        technique->Apply(m_device.get(), &params);
        const uint8_t white[4] = { 255, 255, 255, 255 };
        DrawQuad(white);
        // Three quarters across, where linear filtering still reads one colour.
        const int x = HeadlessSurface::Width * 3 / 4;
        EXPECT_TRUE(Near(ReadPixel(x, 10), c.rightSide, 3)) << c.normalized << ": " << Text(ReadPixel(x, 10));
        m_device->EndFrame();
    }
}

TEST_F(TechniqueTest, TheFactoryRebuildsItsProgramsAtEveryInitialisation)
{
    GLTechniqueProgramLibrary* library = m_factory->GetProgramLibrary();
    ASSERT_NE(library, nullptr);
    const ShaderProgram* before = library->GetColorProgram().get();
    m_device->Initialize(m_cache.get());
    EXPECT_EQ(m_factory->GetProgramLibrary(), library);
    EXPECT_NE(library->GetColorProgram().get(), before);
    EXPECT_STREQ(m_factory->GetMetainfo()->name, "GLRenderTechniqueFactory");
    EXPECT_STREQ(m_factory->GetMetainfo()->parent->name, "RenderTechniqueFactory");
}

TEST(TechniqueFactoryWithoutDevice, MakesNothingBeforeTheDeviceIsInitialised)
{
    GLRenderTechniqueFactory factory(nullptr);
    EXPECT_FALSE(factory.CreateColorTechnique(TechniqueDescription {}));
    EXPECT_FALSE(factory.CreateTextureTechnique(TechniqueDescription {}));
    EXPECT_TRUE(factory.CreateRenderGlobals());
}

TEST_F(TechniqueTest, SourcesWithTheSameHashShareOneShader)
{
    // "Ez" and "FY" have the same djb2 contribution (33 x 69 + 122 = 33 x 70 + 89).
    const std::string base = "void main() { gl_FragColor = vec4(1.0); }\n// ";
    ASSERT_EQ(HashName((base + "Ez").c_str()), HashName((base + "FY").c_str()));
    GLTechniqueProgramLibrary library(m_device.get());
    const std::string vertex = "attribute vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }";
    EXPECT_TRUE(library.CreateProgram(vertex, base + "Ez"));
    EXPECT_TRUE(library.CreateProgram(vertex, base + "FY"));
    EXPECT_EQ(library.GetCachedFragmentShaderCount(), 1);
    EXPECT_EQ(library.GetCachedVertexShaderCount(), 1);
}

TEST_F(TechniqueTest, TheFactoryLetsGoOfADeviceThatEndsFirst)
{
    // As the device's destructor tells it (the device forgets its listeners then).
    m_device->RemoveListener(m_factory.get());
    m_factory->OnDeviceDestroyed(m_device.get());
    EXPECT_EQ(m_factory->GetProgramLibrary(), nullptr);
    EXPECT_EQ(m_factory->GetDevice(), nullptr);
    EXPECT_FALSE(m_factory->CreateColorTechnique(TechniqueDescription {}));
}
