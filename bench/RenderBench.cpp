// A frame of many quads that share one render state, drawn through the GL
// render device and the texture technique on Mesa's off-screen context. The
// counters show the draw calls and the GL calls each frame makes: with the
// state unchanged from quad to quad, a draw must cost one GL call.
#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLSurface.h"
#include "engine/render/Matrix4.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/resources/Texture.h"
#include "platform/uwp/EglGraphics.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int SurfaceWidth = 256;
constexpr int SurfaceHeight = 256;

long long g_glCalls = 0;
long long g_drawCalls = 0;

template <auto Member>
struct Forward;

template <typename R, typename... A, R (*Kest::GLFunctions::*Member)(A...)>
struct Forward<Member> {
    static R Call(A... arguments)
    {
        ++g_glCalls;
        return (Kest::GLFunctions::Real().*Member)(arguments...);
    }
};

// Every entry point passes through and is counted; draws are counted apart.
const Kest::GLFunctions& CountingTable()
{
    static const Kest::GLFunctions table = [] {
        using F = Kest::GLFunctions;
        F gl = F::Real();
#define KEST_COUNT(name) gl.name = &Forward<&F::name>::Call;
        KEST_COUNT(ActiveTexture) KEST_COUNT(BindBuffer) KEST_COUNT(BindFramebuffer) KEST_COUNT(BindTexture)
        KEST_COUNT(BlendEquationSeparate) KEST_COUNT(BlendFuncSeparate) KEST_COUNT(ClearColor)
        KEST_COUNT(ClearDepthf) KEST_COUNT(ClearStencil) KEST_COUNT(DepthFunc) KEST_COUNT(DepthMask)
        KEST_COUNT(Disable) KEST_COUNT(DisableVertexAttribArray) KEST_COUNT(Enable)
        KEST_COUNT(EnableVertexAttribArray) KEST_COUNT(FrontFace) KEST_COUNT(PixelStorei) KEST_COUNT(Scissor)
        KEST_COUNT(StencilFuncSeparate) KEST_COUNT(StencilMaskSeparate) KEST_COUNT(StencilOpSeparate)
        KEST_COUNT(UseProgram) KEST_COUNT(VertexAttribPointer) KEST_COUNT(Viewport) KEST_COUNT(Clear)
        KEST_COUNT(ColorMask) KEST_COUNT(TexParameteri) KEST_COUNT(Uniform1iv) KEST_COUNT(Uniform1fv)
        KEST_COUNT(Uniform2fv) KEST_COUNT(Uniform4fv) KEST_COUNT(UniformMatrix4fv)
#undef KEST_COUNT
        gl.DrawArrays = [](GLenum mode, GLint first, GLsizei count) {
            ++g_glCalls;
            ++g_drawCalls;
            F::Real().DrawArrays(mode, first, count);
        };
        return gl;
    }();
    return table;
}

class Surface : public Kest::GLSurface {
public:
    int GetWidth() const override { return SurfaceWidth; }
    int GetHeight() const override { return SurfaceHeight; }
};

}

// One off-screen context for the program, never torn down (terminating the
// display unloads the driver). Visible outside the file so the pointer is
// kept and the leak checker sees it reachable.
Kest::EglGraphics* g_benchGraphics = nullptr;

namespace {

bool MakeContext()
{
    static const bool made = [] {
        g_benchGraphics = new Kest::EglGraphics();
        Kest::EglGraphics* graphics = g_benchGraphics;
        if (!graphics->Initialize())
            return false;
        const Kest::EglWindowTarget target { {}, SurfaceWidth, SurfaceHeight };
        EGLSurface surface = graphics->CreateSurface(&target);
        if (surface == EGL_NO_SURFACE)
            return false;
        graphics->MakeCurrent(surface);
        return true;
    }();
    return made;
}

struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

void SameStateQuads(benchmark::State& state)
{
    if (!MakeContext()) {
        state.SkipWithError("no OpenGL ES context on the surfaceless platform");
        return;
    }
    const int quadCount = static_cast<int>(state.range(0));
    Surface surface;
    Kest::FrameMemoryAllocator frameMemory(nullptr, Kest::FrameMemoryAllocator::DefaultChunkSize);
    Kest::GLStateCache cache(CountingTable());
    cache.AttachSurface(&surface);
    Kest::GLRenderDevice device(&frameMemory);
    Kest::GLRenderTechniqueFactory factory(&device);
    device.Initialize(&cache);

    Kest::TechniqueDescription description;
    description.blend = Kest::MakeBlendWord(Kest::BlendOperation::Add, Kest::BlendOperation::Add,
                                            Kest::BlendFactor::SrcAlpha, Kest::BlendFactor::OneMinusSrcAlpha,
                                            Kest::BlendFactor::One, Kest::BlendFactor::OneMinusSrcAlpha);
    std::unique_ptr<Kest::RenderTechnique> technique = factory.CreateTextureTechnique(description);
    std::unique_ptr<Kest::RenderGlobals> globals = factory.CreateRenderGlobals();
    if (!technique || !globals) {
        state.SkipWithError("the texture technique could not be made");
        return;
    }
    Kest::TextureDescription textureDescription;
    textureDescription.format = Kest::PixelFormat::ABGR8888;
    textureDescription.width = 16;
    textureDescription.height = 16;
    std::shared_ptr<Kest::Texture2D> texture = device.CreateTexture2D(textureDescription, nullptr);
    std::vector<uint8_t> texels(16 * 16 * 4, 200);
    texture->SetLevelData(0, static_cast<int32_t>(texels.size()), texels.data(), 4, nullptr);
    Kest::Texture resource(texture, nullptr);
    Kest::TextureParams params;
    params.texture = &resource;

    // All quads in one client-memory block: consecutive draws read the same
    // attribute pointers and differ only in their first vertex.
    std::vector<Vertex> vertices(static_cast<size_t>(quadCount) * 6);
    for (int i = 0; i < quadCount; ++i) {
        const float x = -1.0f + 2.0f * static_cast<float>(i % 32) / 32.0f;
        const float y = -1.0f + 2.0f * static_cast<float>((i / 32) % 32) / 32.0f;
        const float s = 2.0f / 32.0f;
        const float corners[6][4] = {
            { x, y, 0, 16 }, { x + s, y, 16, 16 }, { x + s, y + s, 16, 0 },
            { x, y, 0, 16 }, { x + s, y + s, 16, 0 }, { x, y + s, 0, 0 },
        };
        for (int k = 0; k < 6; ++k)
            vertices[static_cast<size_t>(i) * 6 + k] = { corners[k][0], corners[k][1], 0, 255, 255, 255, 255, corners[k][2], corners[k][3] };
    }

    long long frames = 0;
    g_glCalls = 0;
    g_drawCalls = 0;
    for (auto _ : state) {
        frameMemory.OnFrameBegin();
        device.BeginFrame();
        Kest::ClearParams clear;
        clear.clearColor = true;
        device.Clear(clear);
        globals->SetProjection(Kest::Matrix4::Identity());
        globals->SetView(Kest::Matrix4::Identity());
        globals->Apply(&device);
        device.SetVertexData(vertices.data(), static_cast<int32_t>(vertices.size() * sizeof(Vertex)));
        for (int i = 0; i < quadCount; ++i) {
            technique->Apply(&device, &params);
            device.Draw(Kest::PrimitiveKind::Triangles, i * 6, 6);
        }
        device.EndFrame();
        ++frames;
    }
    // Finish the GPU work outside the measurement's counters.
    Kest::GLFunctions::Real().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    state.counters["draws_per_frame"] = static_cast<double>(g_drawCalls) / static_cast<double>(frames);
    state.counters["gl_calls_per_frame"] = static_cast<double>(g_glCalls) / static_cast<double>(frames);
    state.counters["gl_calls_per_draw"] = static_cast<double>(g_glCalls) / static_cast<double>(g_drawCalls);
}

}

BENCHMARK(SameStateQuads)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
