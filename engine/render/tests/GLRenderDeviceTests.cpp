// The GL render device against Mesa's OpenGL ES on an off-screen surface:
// what it draws is read back, what it sends to GL is counted.
#include "engine/graphics/ImageData.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderTexture2D.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderStateDescription.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerDescription.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/VertexBuffer.h"
#include "engine/render/tests/CountingGL.h"
#include "engine/render/tests/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>

using namespace Kest;
using Kest::Testing::CountingGL;
using Kest::Testing::HeadlessSurface;

namespace {

struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

const char* const TintVertexSource = R"(
attribute vec3 a_position;
attribute vec4 a_color;
varying vec4 v_color;
void main()
{
    v_color = a_color;
    gl_Position = vec4(a_position, 1.0);
}
)";

const char* const TintFragmentSource = R"(
precision mediump float;
uniform vec4 u_tint;
varying vec4 v_color;
void main()
{
    gl_FragColor = v_color * u_tint;
}
)";

const uint32_t TintHash = HashUniformName("u_tint");
const float White[4] = { 1.0f, 1.0f, 1.0f, 1.0f };

// Two triangles over an NDC rectangle, counter-clockwise.
void Rectangle(Vertex* out, float left, float bottom, float right, float top, const uint8_t color[4])
{
    const float corners[6][2] = {
        { left, bottom }, { right, bottom }, { right, top },
        { left, bottom }, { right, top }, { left, top },
    };
    for (int i = 0; i < 6; ++i)
        out[i] = { corners[i][0], corners[i][1], 0.0f, color[0], color[1], color[2], color[3], 0.0f, 0.0f };
}

class DeviceTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    std::shared_ptr<ShaderProgram> MakeTintProgram()
    {
        StringT<char> error;
        auto vertex = m_device->CreateVertexShader(TintVertexSource, 0, nullptr, 0, &error);
        auto fragment = m_device->CreateFragmentShader(TintFragmentSource, 0, nullptr, 0, &error);
        auto program = m_device->CreateProgram(vertex, fragment, &error);
        EXPECT_TRUE(program) << error.c_str();
        return program;
    }

    std::shared_ptr<RenderState> MakeState(int32_t cullMode = CullMode::None, uint32_t blend = 0)
    {
        RenderStateDescription description;
        description.program = MakeTintProgram();
        description.attributes = StandardVertexLayouts::Standard();
        description.cullMode = cullMode;
        description.blend = blend;
        StringT<char> error;
        auto state = m_device->CreateRenderState(description, &error);
        EXPECT_TRUE(state) << error.c_str();
        return state;
    }

    void ClearTo(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        ClearParams clear;
        clear.clearColor = true;
        clear.color[0] = r;
        clear.color[1] = g;
        clear.color[2] = b;
        clear.color[3] = a;
        m_device->Clear(clear);
    }

    ImageData ReadAll()
    {
        ImageData image;
        m_device->ReadPixels(image, { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height });
        return image;
    }

    static const uint8_t* Pixel(const ImageData& image, int x, int y) { return image.GetRow(y) + x * 4; }
};

testing::AssertionResult PixelIs(const uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (pixel[0] == r && pixel[1] == g && pixel[2] == b && pixel[3] == a)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel is " << int(pixel[0]) << "," << int(pixel[1]) << ","
                                       << int(pixel[2]) << "," << int(pixel[3]);
}

}

TEST_F(DeviceTest, DrawsAndReadsBackTopRowFirstInRgbaOrder)
{
    auto state = MakeState();
    const uint8_t red[4] = { 250, 20, 10, 255 };
    Vertex quad[6];
    Rectangle(quad, -1.0f, 0.0f, 1.0f, 1.0f, red); // the upper half
    m_device->BeginFrame();
    ClearTo(0, 0, 255, 255);
    m_device->SetRenderState(state.get());
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->SetUniform(TintHash, White, sizeof(White));
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    ImageData image = ReadAll();
    m_device->EndFrame();

    ASSERT_EQ(image.GetFormat(), PixelFormat::ABGR8888);
    ASSERT_EQ(image.GetWidth(), HeadlessSurface::Width);
    EXPECT_TRUE(PixelIs(Pixel(image, 5, 0), 250, 20, 10, 255));
    EXPECT_TRUE(PixelIs(Pixel(image, 5, HeadlessSurface::Height - 1), 0, 0, 255, 255));

    // A rectangle is taken in GL coordinates: row 0 of GL is the bottom row.
    ImageData bottom;
    m_device->ReadPixels(bottom, { 0, 0, 4, 1 });
    EXPECT_TRUE(PixelIs(Pixel(bottom, 0, 0), 0, 0, 255, 255));
}

TEST_F(DeviceTest, AfterAClearDrawingKeepsTheClearedAlpha)
{
    auto state = MakeState();
    const uint8_t opaque[4] = { 255, 255, 255, 255 };
    Vertex quad[6];
    Rectangle(quad, -1.0f, -1.0f, 1.0f, 1.0f, opaque);
    m_device->BeginFrame();
    ClearTo(0, 0, 0, 128);
    m_device->SetRenderState(state.get());
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->SetUniform(TintHash, White, sizeof(White));
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    ImageData image = ReadAll();
    EXPECT_TRUE(PixelIs(Pixel(image, 10, 10), 255, 255, 255, 128));

    // Even a clear of nothing leaves alpha unwritten.
    ClearParams nothing;
    CountingGL::Reset();
    m_device->Clear(nothing);
    EXPECT_EQ(CountingGL::Count("Clear"), 1);
    EXPECT_EQ(CountingGL::Calls().back(), "ColorMask");
    m_device->EndFrame();
}

TEST_F(DeviceTest, AnUnsetUniformMeansNoDrawUntilItIsSetAgain)
{
    auto state = MakeState();
    const uint8_t color[4] = { 255, 0, 0, 255 };
    Vertex quad[6];
    Rectangle(quad, -1.0f, -1.0f, 1.0f, 1.0f, color);

    m_device->BeginFrame();
    m_device->SetRenderState(state.get());
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->SetUniform(TintHash, White, sizeof(White));
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    EXPECT_EQ(CountingGL::Count("DrawArrays"), 1);
    m_device->EndFrame();

    // Uniform values do not survive the frame start.
    m_device->BeginFrame();
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    EXPECT_EQ(CountingGL::Count("DrawArrays"), 1);
    // The same value again is enough, and is uploaded once more.
    CountingGL::Reset();
    m_device->SetUniform(TintHash, White, sizeof(White));
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    EXPECT_EQ(CountingGL::Count("DrawArrays"), 2);
    EXPECT_EQ(CountingGL::Count("Uniform4fv"), 1) << "an unchanged value is not uploaded twice";
    m_device->EndFrame();
}

TEST_F(DeviceTest, DrawsNothingOutsideAFrameOrForAnUnknownKind)
{
    auto state = MakeState();
    const uint8_t color[4] = { 255, 0, 0, 255 };
    Vertex quad[6];
    Rectangle(quad, -1.0f, -1.0f, 1.0f, 1.0f, color);
    m_device->SetRenderState(state.get());
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->SetUniform(TintHash, White, sizeof(White));
    CountingGL::Reset();
    m_device->Draw(PrimitiveKind::Triangles, 0, 6);
    const uint16_t indices[6] = { 0, 1, 2, 3, 4, 5 };
    m_device->SetIndexData(IndexFormat::Bits16, indices, sizeof(indices));
    m_device->DrawIndexed(PrimitiveKind::Triangles, 0, 6, 0);
    m_device->Clear(ClearParams {});
    EXPECT_EQ(CountingGL::Total(), 0);

    m_device->BeginFrame();
    m_device->SetVertexData(quad, sizeof(quad));
    m_device->SetUniform(TintHash, White, sizeof(White));
    CountingGL::Reset();
    for (int32_t kind : { 0, 4 })
        m_device->Draw(kind, 0, 6);
    EXPECT_EQ(CountingGL::Count("DrawArrays"), 0);
    EXPECT_EQ(CountingGL::Count("UseProgram"), 1) << "the program is still made current";
    m_device->EndFrame();
}

TEST_F(DeviceTest, DrawsIndexedFromClientMemoryAndFromBuffers)
{
    auto state = MakeState();
    const uint8_t green[4] = { 0, 255, 0, 255 };
    Vertex vertices[6];
    Rectangle(vertices, -1.0f, -1.0f, 1.0f, 1.0f, green);
    const uint16_t indices[6] = { 0, 1, 2, 3, 4, 5 };
    auto vertexBuffer = m_device->CreateVertexBuffer(sizeof(vertices), vertices, nullptr);
    auto indexBuffer = m_device->CreateIndexBuffer(IndexFormat::Bits16, sizeof(indices), indices, nullptr);
    ASSERT_TRUE(vertexBuffer && indexBuffer);
    EXPECT_TRUE(vertexBuffer->IsStatic());
    EXPECT_EQ(vertexBuffer->Lock(true), nullptr);

    m_device->BeginFrame();
    ClearTo(0, 0, 0, 255);
    m_device->SetRenderState(state.get());
    m_device->SetUniform(TintHash, White, sizeof(White));
    m_device->SetVertexBuffer(vertexBuffer.get());
    m_device->SetIndexBuffer(indexBuffer.get());
    m_device->DrawIndexed(PrimitiveKind::Triangles, 0, 6, 0);
    EXPECT_TRUE(PixelIs(Pixel(ReadAll(), 3, 3), 0, 255, 0, 255));

    // A locked client-memory buffer draws nothing until it is unlocked.
    auto dynamic = m_device->CreateVertexBuffer(sizeof(vertices), nullptr, nullptr);
    ASSERT_TRUE(dynamic);
    EXPECT_FALSE(dynamic->IsStatic());
    std::memcpy(dynamic->Lock(false), vertices, sizeof(vertices));
    m_device->SetVertexBuffer(dynamic.get());
    m_device->SetIndexData(IndexFormat::Bits16, indices, sizeof(indices));
    CountingGL::Reset();
    m_device->DrawIndexed(PrimitiveKind::Triangles, 0, 6, 0);
    EXPECT_EQ(CountingGL::Count("DrawElements"), 0);
    dynamic->Unlock();
    m_device->DrawIndexed(PrimitiveKind::Triangles, 0, 6, 0);
    EXPECT_EQ(CountingGL::Count("DrawElements"), 1);
    m_device->EndFrame();
}

TEST_F(DeviceTest, CullModesCullTheBackFaceOfTheirWinding)
{
    struct Case {
        int32_t cullMode;
        bool clockwise;
        bool drawn;
    };
    const Case cases[] = {
        { CullMode::None, true, true },
        { CullMode::FrontCounterClockwise, true, false },
        { CullMode::FrontCounterClockwise, false, true },
        { CullMode::FrontClockwise, false, false },
        { CullMode::FrontClockwise, true, true },
    };
    const uint8_t white[4] = { 255, 255, 255, 255 };
    for (const Case& c : cases) {
        auto state = MakeState(c.cullMode);
        Vertex quad[6];
        Rectangle(quad, -1.0f, -1.0f, 1.0f, 1.0f, white);
        if (c.clockwise) {
            std::swap(quad[1], quad[2]);
            std::swap(quad[4], quad[5]);
        }
        m_device->BeginFrame();
        ClearTo(0, 0, 0, 255);
        m_device->SetRenderState(state.get());
        m_device->SetVertexData(quad, sizeof(quad));
        m_device->SetUniform(TintHash, White, sizeof(White));
        m_device->Draw(PrimitiveKind::Triangles, 0, 6);
        const ImageData image = ReadAll();
        EXPECT_EQ(Pixel(image, 20, 10)[0], c.drawn ? 255 : 0) << "cull " << c.cullMode << (c.clockwise ? " clockwise" : " ccw");
        m_device->EndFrame();
    }
}

TEST_F(DeviceTest, ReportsCapabilitiesFromTheExtensionStringAndTheProbe)
{
    CountingGL::SetExtensionsOverride("GL_EXT_texture_format_BGRA8888  GL_IMG_texture_compression_pvrtc "
                                      "GL_OES_compressed_ETC2_RGB8_texture");
    Reinitialize();
    struct Case {
        PixelFormat format;
        bool texture;
        bool target;
    };
    const Case cases[] = {
        { PixelFormat::None, false, false },
        { PixelFormat::ARGB8888, true, false },
        { PixelFormat::ABGR8888, true, false }, // no GL_OES_rgb8_rgba8: no probe
        { PixelFormat::RGBA4444, true, true },
        { PixelFormat::RGBA5551, true, true },
        { PixelFormat::ARGB4444, false, false },
        { PixelFormat::BGR888, true, false },
        { PixelFormat::RGB565, true, true },
        { PixelFormat::A8, true, false },
        { PixelFormat::ETC1_RGB, false, false },
        { PixelFormat::ETC2_RGB, true, false },
        { PixelFormat::DXT1_RGB, false, false },
        { PixelFormat::PVRTC1_4BPP_RGBA, true, false },
        { PixelFormat::PVRTC2_4BPP_RGBA, false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_device->IsTextureFormatSupported(c.format), c.texture) << GetPixelFormatName(c.format);
        EXPECT_EQ(m_device->IsRenderTargetFormatSupported(c.format), c.target) << GetPixelFormatName(c.format);
    }
    EXPECT_FALSE(m_device->IsIndexTypeSupported(IndexFormat::Bits32));
    StringT<char> error;
    EXPECT_FALSE(m_device->CreateIndexBuffer(IndexFormat::Bits32, 12, nullptr, &error));
    EXPECT_STREQ(error.c_str(), "Invalid index type.");

    // A format that passes the query but has no GL mapping.
    TextureDescription etc2;
    etc2.format = PixelFormat::ETC2_RGB;
    etc2.width = 4;
    etc2.height = 4;
    EXPECT_FALSE(m_device->CreateTexture2D(etc2, &error));
    EXPECT_STREQ(error.c_str(), "Invalid format.");

    // Mesa offers 8-bit render targets, which the probe finds.
    CountingGL::SetExtensionsOverride(nullptr);
    Reinitialize();
    EXPECT_TRUE(m_device->IsIndexTypeSupported(IndexFormat::Bits32));
    EXPECT_TRUE(m_device->IsRenderTargetFormatSupported(PixelFormat::ABGR8888));
}

TEST_F(DeviceTest, CreationFailuresSayWhy)
{
    CountingGL::SetMaxTextureSizeOverride(4096);
    Reinitialize();
    struct Case {
        PixelFormat format;
        int32_t width;
        int32_t height;
        bool renderTarget;
        const char* message;
    };
    const Case cases[] = {
        { PixelFormat::ARGB4444, 4, 4, false, "Unsupported texture format." },
        { PixelFormat::A8, 4, 4, true, "Unsupported render target format." },
        { PixelFormat::ABGR8888, 0, 4, false, "Invalid width." },
        { PixelFormat::ABGR8888, 100, 4, false, "Invalid width (is not power of two)." },
        { PixelFormat::ABGR8888, 4, -4, false, "Invalid height." },
        { PixelFormat::ABGR8888, 4, 12, false, "Invalid height (is not power of two)." },
        { PixelFormat::ABGR8888, 8192, 8192, false, "Invalid texture size (max. supported texture size is 4096)." },
    };
    for (const Case& c : cases) {
        TextureDescription description;
        description.format = c.format;
        description.width = c.width;
        description.height = c.height;
        description.renderTarget = c.renderTarget;
        StringT<char> error("untouched");
        EXPECT_FALSE(m_device->CreateTexture2D(description, &error));
        EXPECT_STREQ(error.c_str(), c.message);
    }

    StringT<char> error;
    EXPECT_FALSE(m_device->CreateVertexBuffer(0, nullptr, &error));
    EXPECT_STREQ(error.c_str(), "Invalid size.");
    EXPECT_FALSE(m_device->CreateIndexBuffer(IndexFormat::Bits16, 0, nullptr, &error));
    EXPECT_STREQ(error.c_str(), "Invalid size.");

    auto vertex = m_device->CreateVertexShader(TintVertexSource, 0, nullptr, 0, &error);
    auto fragment = m_device->CreateFragmentShader(TintFragmentSource, 0, nullptr, 0, &error);
    ASSERT_TRUE(vertex && fragment);
    struct ProgramCase {
        std::shared_ptr<Shader> vertex;
        std::shared_ptr<Shader> fragment;
        const char* message;
    };
    const ProgramCase programs[] = {
        { nullptr, fragment, "Null vertex shader." },
        { fragment, fragment, "Invalid vertex shader type." },
        { vertex, nullptr, "Null fragment shader." },
        { vertex, vertex, "Invalid fragment shader type." },
    };
    for (const ProgramCase& c : programs) {
        EXPECT_FALSE(m_device->CreateProgram(c.vertex, c.fragment, &error));
        EXPECT_STREQ(error.c_str(), c.message);
    }

    EXPECT_FALSE(m_device->CreateFragmentShader("void main() { oops }", 0, nullptr, 0, &error));
    EXPECT_EQ(std::strncmp(error.c_str(), "Shader compilation error:\n", 26), 0) << error.c_str();

    const char* unlinkable = "varying vec4 v_missing; void main() { gl_Position = v_missing; }";
    const char* reader = "precision mediump float; varying vec4 v_other; void main() { gl_FragColor = v_other; }";
    auto badVertex = m_device->CreateVertexShader(unlinkable, 0, nullptr, 0, &error);
    auto badFragment = m_device->CreateFragmentShader(reader, 0, nullptr, 0, &error);
    ASSERT_TRUE(badVertex && badFragment) << error.c_str();
    EXPECT_FALSE(m_device->CreateProgram(badVertex, badFragment, &error));
    EXPECT_EQ(std::strncmp(error.c_str(), "Shader linking error:\n", 22), 0) << error.c_str();

    RenderStateDescription noProgram;
    noProgram.attributes = StandardVertexLayouts::Standard();
    EXPECT_FALSE(m_device->CreateRenderState(noProgram, &error));
    EXPECT_STREQ(error.c_str(), "Null shader program.");
}

TEST_F(DeviceTest, VertexLayoutErrorsEndRenderStateCreation)
{
    auto program = MakeTintProgram();
    struct Case {
        int32_t type;
        int32_t count;
        const char* message;
    };
    const Case cases[] = {
        { ComponentType::Float, 0, "Invalid component count." },
        { ComponentType::Float, 5, "Invalid component count." },
        { 0, 3, "Invalid component type." },
        { 6, 3, "Invalid component type." },
        { 0, 0, "Invalid component count." }, // the count is checked first
    };
    for (const Case& c : cases) {
        RenderStateDescription description;
        description.program = program;
        VertexAttribute attribute;
        attribute.componentType = c.type;
        attribute.componentCount = c.count;
        description.attributes = { attribute };
        StringT<char> error;
        EXPECT_FALSE(m_device->CreateRenderState(description, &error));
        EXPECT_STREQ(error.c_str(), c.message);
    }
    RenderStateDescription empty;
    empty.program = program;
    StringT<char> error;
    EXPECT_FALSE(m_device->CreateRenderState(empty, &error));
    EXPECT_STREQ(error.c_str(), "Empty vertex attributes array.");
}

TEST_F(DeviceTest, ResourcesDroppedOnAnyThreadAreDestroyedAtTheNextFrameStart)
{
    TextureDescription description;
    description.format = PixelFormat::ABGR8888;
    description.width = 16;
    description.height = 16;
    description.renderTarget = true;
    auto target = m_device->CreateTexture2D(description, nullptr);
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->SetLevelData(0, 0, nullptr, 4, nullptr));
    m_device->SetRenderTarget(target.get());
    m_device->BeginFrame();
    const GLuint framebuffer = static_cast<GLRenderTexture2D*>(static_cast<GLTexture2D*>(target.get()))->GetFramebuffer();
    EXPECT_NE(framebuffer, 0u);
    EXPECT_EQ(m_cache->GetBoundFramebuffer(), framebuffer);
    m_device->EndFrame();

    CountingGL::Reset();
    std::thread([reference = std::move(target)]() mutable { reference.reset(); }).join();
    EXPECT_EQ(m_device->GetPendingReleaseCount(), 1);
    EXPECT_EQ(CountingGL::Total(), 0) << "dropping a reference never touches GL";

    m_device->BeginFrame();
    EXPECT_EQ(m_device->GetPendingReleaseCount(), 0);
    EXPECT_EQ(CountingGL::Count("DeleteTextures"), 1);
    EXPECT_EQ(CountingGL::Count("DeleteFramebuffers"), 1);
    EXPECT_EQ(m_cache->GetBoundFramebuffer(), m_device->GetDefaultFramebuffer())
        << "the frame draws to the window again";
    m_device->EndFrame();
}

TEST_F(DeviceTest, ARenderStateReleaseFreesItsProgramAndShadersInOnePass)
{
    auto state = MakeState();
    CountingGL::Reset();
    state.reset();
    m_device->ReleasePendingResources();
    EXPECT_EQ(m_device->GetPendingReleaseCount(), 0);
    EXPECT_EQ(CountingGL::Count("DeleteProgram"), 1);
    EXPECT_EQ(CountingGL::Count("DeleteShader"), 2);
}

TEST_F(DeviceTest, DestroyingATextureUnbindsItFromEveryUnit)
{
    TextureDescription description;
    description.format = PixelFormat::ABGR8888;
    description.width = 4;
    description.height = 4;
    auto texture = m_device->CreateTexture2D(description, nullptr);
    ASSERT_TRUE(texture);
    const GLuint name = static_cast<GLTexture2D*>(texture.get())->GetGLName();
    auto sampler = m_device->CreateSampler(SamplerDescription {});
    for (int32_t unit : { 0, 3 }) {
        m_device->BindTexture(unit, texture.get());
        m_device->SetSampler(unit, sampler.get());
        m_device->BindTextureUnit(unit);
        EXPECT_EQ(m_cache->GetBoundTexture(unit), name);
    }
    texture.reset();
    m_device->ReleasePendingResources();
    EXPECT_EQ(m_cache->GetBoundTexture(0), 0u);
    EXPECT_EQ(m_cache->GetBoundTexture(3), 0u);
    // The device forgot it too: binding the unit again does nothing.
    CountingGL::Reset();
    m_device->BindTextureUnit(3);
    EXPECT_EQ(CountingGL::Total(), 0);
}

TEST_F(DeviceTest, ATextureBindsItsSamplerValuesOnlyWhenTheyChange)
{
    TextureDescription description;
    description.format = PixelFormat::ABGR8888;
    description.width = 4;
    description.height = 4;
    auto texture = m_device->CreateTexture2D(description, nullptr);
    SamplerDescription clamp;
    clamp.addressU = 2;
    clamp.addressV = 2;
    auto sampler = m_device->CreateSampler(clamp);
    m_device->BindTexture(1, texture.get());
    m_device->SetSampler(1, sampler.get());
    CountingGL::Reset();
    m_device->BindTextureUnit(1);
    EXPECT_EQ(CountingGL::Count("TexParameteri"), 2); // wrap S and T; the filters already match
    m_device->BindTextureUnit(1);
    EXPECT_EQ(CountingGL::Count("TexParameteri"), 2);
    // A unit without a sampler binds no texture.
    m_device->SetSampler(1, nullptr);
    CountingGL::Reset();
    m_device->BindTextureUnit(1);
    EXPECT_EQ(CountingGL::Total(), 0);
    // A null texture leaves the unit as it was.
    m_device->BindTexture(1, nullptr);
    m_device->SetSampler(1, sampler.get());
    m_device->SetSampler(9, sampler.get());
    CountingGL::Reset();
    m_device->BindTextureUnit(1);
    EXPECT_EQ(CountingGL::Count("BindTexture") + CountingGL::Count("ActiveTexture"), 0) << "already bound";
}

TEST_F(DeviceTest, TexturesCountLevelsAndDefinedMemory)
{
    TextureDescription description;
    description.format = PixelFormat::ABGR8888;
    description.width = 256;
    description.height = 64;
    description.mipmaps = true;
    auto texture = m_device->CreateTexture2D(description, nullptr);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetLevelCount(), 9);
    EXPECT_EQ(texture->GetMemorySize(), 0);
    ASSERT_TRUE(texture->SetLevelData(0, 0, nullptr, 4, nullptr));
    ASSERT_TRUE(texture->SetLevelData(1, 0, nullptr, 4, nullptr));
    EXPECT_EQ(texture->GetMemorySize(), 81920);
    EXPECT_TRUE(texture->GenerateMipmaps(nullptr));
    EXPECT_EQ(texture->GetMemorySize(), 81920) << "generated levels are not counted";
    EXPECT_EQ(GLTexture2D::CountLevels(1024, 512, true), 11);

    description.mipmaps = false;
    description.width = 8;
    description.height = 8;
    auto plain = m_device->CreateTexture2D(description, nullptr);
    ASSERT_TRUE(plain);
    StringT<char> error;
    EXPECT_FALSE(plain->UpdateRegion(3, 0, 0, 1, 1, "abcd", 1, &error));
    EXPECT_STREQ(error.c_str(), "Invalid level.");
    EXPECT_FALSE(plain->SetLevelData(-1, 0, nullptr, 4, &error));
    EXPECT_STREQ(error.c_str(), "Invalid level.");

    // The first partial update gives the whole level storage first.
    const uint8_t texel[4] = { 1, 2, 3, 4 };
    CountingGL::Reset();
    EXPECT_TRUE(plain->UpdateRegion(0, 2, 2, 1, 1, texel, 1, nullptr));
    EXPECT_EQ(CountingGL::Count("TexImage2D"), 1);
    EXPECT_EQ(CountingGL::Count("TexSubImage2D"), 1);
    EXPECT_TRUE(plain->UpdateRegion(0, 3, 3, 1, 1, texel, 1, nullptr));
    EXPECT_EQ(CountingGL::Count("TexImage2D"), 1);
    EXPECT_EQ(CountingGL::Count("TexSubImage2D"), 2);
    EXPECT_EQ(m_cache->GetUnpackAlignment(), 4) << "the alignment is put back";
    EXPECT_EQ(plain->GetMemorySize(), 8 * 8 * 4);
}

TEST_F(DeviceTest, CompressedTexturesRefusePartialUpdates)
{
    CountingGL::SetExtensionsOverride("GL_EXT_texture_compression_s3tc");
    Reinitialize();
    TextureDescription description;
    description.format = PixelFormat::DXT5_RGBA;
    description.width = 8;
    description.height = 8;
    auto texture = m_device->CreateTexture2D(description, nullptr);
    ASSERT_TRUE(texture);
    StringT<char> error;
    EXPECT_FALSE(texture->UpdateRegion(0, 0, 0, 4, 4, "data", 4, &error));
    EXPECT_STREQ(error.c_str(), "Compressed texture.");
}

TEST_F(DeviceTest, ScissorAndViewportAreGivenTopLeftAndSentBottomLeft)
{
    const RectI before = m_device->GetViewport();
    EXPECT_EQ(before, (RectI { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height }));
    m_device->SetViewport({ 1, 2, 3, 4 });
    EXPECT_EQ(m_device->GetViewport(), before) << "outside a frame nothing changes";

    m_device->BeginFrame();
    m_device->SetViewport({ 4, 6, 20, 10 });
    EXPECT_EQ(m_device->GetViewport(), (RectI { 4, 6, 20, 10 }));
    EXPECT_EQ(m_cache->GetViewport(), (GLStateCache::Rect { 4, HeadlessSurface::Height - 6 - 10, 20, 10 }));

    struct Case {
        RectI rect;
        bool enabled;
    };
    const Case cases[] = {
        { { 4, 6, 20, 10 }, true },
        { { 4, 6, 0, 10 }, false },
        { { 4, 6, 20, -1 }, false },
        { { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height }, false },
        { { -5, -5, 100, 100 }, false },
        { { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height - 1 }, true },
    };
    for (const Case& c : cases) {
        m_device->SetScissor(c.rect);
        EXPECT_EQ(m_cache->IsScissorTestEnabled(), c.enabled) << c.rect.x << "," << c.rect.width;
        EXPECT_EQ(m_device->GetScissor(), c.rect);
    }
    m_device->SetScissor({ 4, 6, 20, 10 });
    EXPECT_EQ(m_cache->GetScissor(), (GLStateCache::Rect { 4, HeadlessSurface::Height - 16, 20, 10 }));
    // A clear ignores the scissor box and puts the test back as it was.
    ClearTo(1, 2, 3, 255);
    EXPECT_TRUE(m_cache->IsScissorTestEnabled());
    EXPECT_TRUE(PixelIs(Pixel(ReadAll(), 0, 0), 1, 2, 3, 255));
    m_device->EndFrame();
}

TEST_F(DeviceTest, ArrayUniformsAreFoundWithoutTheirIndex)
{
    const char* vertexSource = "uniform vec4 u_offsets[2]; attribute vec3 a_position;\n"
                               "void main() { gl_Position = vec4(a_position, 1.0) + u_offsets[0] + u_offsets[1]; }";
    const char* fragmentSource = "void main() { gl_FragColor = vec4(1.0); }";
    StringT<char> error;
    auto program = m_device->CreateProgram(m_device->CreateVertexShader(vertexSource, 0, nullptr, 0, &error),
                                           m_device->CreateFragmentShader(fragmentSource, 0, nullptr, 0, &error),
                                           &error);
    ASSERT_TRUE(program) << error.c_str();
    EXPECT_TRUE(program->HasUniform(HashUniformName("u_offsets")));
    EXPECT_EQ(HashUniformName("u_offsets[1]"), HashUniformName("u_offsets"));
    EXPECT_FALSE(program->HasUniform(HashUniformName("u_tint")));
}

TEST_F(DeviceTest, IndexCountsFollowTheFormat)
{
    struct Case {
        int32_t format;
        int32_t count;
    };
    const Case cases[] = { { IndexFormat::Bits8, 6 }, { IndexFormat::Bits16, 3 }, { IndexFormat::Bits32, 1 } };
    for (const Case& c : cases) {
        auto buffer = m_device->CreateIndexBuffer(c.format, 6, nullptr, nullptr);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->GetIndexCount(), c.count);
        EXPECT_EQ(buffer->GetIndexType(), c.format);
    }
}

TEST_F(DeviceTest, DeviceInformationListsTheDriverAndItsLimits)
{
    std::unique_ptr<JsonObject> info = m_device->GetDeviceInfo();
    ASSERT_TRUE(info && info->IsObject());
    const char* keys[] = {
        "vendor", "renderer", "version", "shading_language_version", "viewport_width", "viewport_height",
        "max_texture_image_units", "max_texture_size", "max_varying_vectors", "max_vertex_attribs",
        "max_vertex_uniform_vectors", "max_vertex_texture_image_units",
    };
    const auto& members = info->AsObject()->GetMembers();
    ASSERT_EQ(members.size(), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_STREQ(members[i].name->c_str(), keys[i]);
    EXPECT_EQ(info->AsObject()->Find("viewport_width")->ToInt(), HeadlessSurface::Width);
    EXPECT_EQ(info->AsObject()->Find("max_texture_size")->ToInt(), m_device->GetLimits().maxTextureSize);
}

TEST_F(DeviceTest, ListenersMayChangeTheListWhileTheyAreTold)
{
    struct Listener : RenderDevice::Listener {
        std::vector<std::string>* journal;
        std::string name;
        std::function<void(RenderDevice*)> action;
        void OnDeviceInitialized(RenderDevice* device) override
        {
            journal->push_back(name);
            if (action)
                action(device);
        }
    };
    std::vector<std::string> journal;
    Listener added;
    added.journal = &journal;
    added.name = "added";
    Listener self;
    self.journal = &journal;
    self.name = "self";
    self.action = [&](RenderDevice* device) {
        device->RemoveListener(&self);
        device->AddListener(&added);
    };
    Listener last;
    last.journal = &journal;
    last.name = "last";
    m_device->AddListener(&self);
    m_device->AddListener(&last);
    m_device->AddListener(&last);
    m_device->AddListener(nullptr);
    m_device->Initialize(m_cache.get());
    EXPECT_EQ(journal, (std::vector<std::string> { "self", "last", "added" }));
    journal.clear();
    m_device->Initialize(m_cache.get());
    EXPECT_EQ(journal, (std::vector<std::string> { "last", "added" }));
    m_device->RemoveListener(&last);
    m_device->RemoveListener(&added);
}

TEST_F(DeviceTest, TheDefaultTextureIsOpaqueWhiteAndKept)
{
    Texture2D* texture = m_device->GetDefaultTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(texture->GetFormat(), PixelFormat::ABGR8888);
    EXPECT_EQ(texture->GetMemorySize(), 64);
    EXPECT_EQ(m_device->GetDefaultTexture(), texture);
}

TEST_F(DeviceTest, IsTheProcessWideDeviceWhileItLives)
{
    EXPECT_EQ(RenderDevice::GetInstance(), m_device.get());
    EXPECT_STREQ(m_device->GetMetainfo()->name, "GLRenderDevice");
    EXPECT_STREQ(m_device->GetMetainfo()->parent->name, "RenderDevice");
    m_device.reset();
    EXPECT_EQ(RenderDevice::GetInstance(), nullptr);
}

TEST_F(DeviceTest, AnswersImageLoadingWhichTextureFormatsItTakes)
{
    EXPECT_TRUE(ImageData::IsTextureFormatSupported(PixelFormat::ABGR8888));
    EXPECT_FALSE(ImageData::IsTextureFormatSupported(PixelFormat::ARGB4444));
    m_device.reset();
    EXPECT_FALSE(ImageData::IsTextureFormatSupported(PixelFormat::ABGR8888)) << "the query goes with the device";
}
