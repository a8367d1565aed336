// 20,000 textured quads per frame from two atlas pages, drawn as images
// through the drawing context on Mesa's off-screen context. Counters: draw
// calls and heap allocations per frame. The batch holds 2048 quads, so each
// atlas's 10,000 quads need five draws: ten per frame is the floor. A context
// kept from frame to frame and reset (what the application should do) must
// not allocate in steady state; one made anew every frame is measured beside it.
// With argument 0 the draws stop at the GL table: that time is the canvas's
// own submission cost (target: 2 ms or less per frame).
#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLSurface.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Image.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "platform/uwp/EglGraphics.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

long long g_drawCalls = 0;
// Off: draws stop at the GL table, so the time is the canvas's own submission
// without the software rasteriser's work.
bool g_forwardDraws = true;

}

// One off-screen context for the program, never torn down (terminating the
// display unloads the driver).
Kest::EglGraphics* g_canvasBenchGraphics = nullptr;

namespace {

using namespace Kest;

constexpr int SurfaceWidth = 1024;
constexpr int SurfaceHeight = 768;
constexpr int QuadsPerFrame = 20000;
constexpr int ImagesPerAtlas = 16;

class Surface : public GLSurface {
public:
    int GetWidth() const override { return SurfaceWidth; }
    int GetHeight() const override { return SurfaceHeight; }
};

// The real driver behind every entry point; element draws are counted.
const GLFunctions& CountingTable()
{
    static const GLFunctions table = [] {
        GLFunctions gl = GLFunctions::Real();
        gl.DrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
            ++g_drawCalls;
            if (g_forwardDraws)
                GLFunctions::Real().DrawElements(mode, count, type, indices);
        };
        return gl;
    }();
    return table;
}

bool MakeContext()
{
    static const bool made = [] {
        g_canvasBenchGraphics = new EglGraphics();
        if (!g_canvasBenchGraphics->Initialize())
            return false;
        const EglWindowTarget target { {}, SurfaceWidth, SurfaceHeight };
        EGLSurface surface = g_canvasBenchGraphics->CreateSurface(&target);
        if (surface == EGL_NO_SURFACE)
            return false;
        g_canvasBenchGraphics->MakeCurrent(surface);
        return true;
    }();
    return made;
}

// A 256 x 256 atlas page cut into 16 images of 64 x 64.
struct Atlas {
    Atlas(RenderDevice& device, uint8_t shade)
    {
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = 256;
        description.height = 256;
        std::shared_ptr<Texture2D> gpu = device.CreateTexture2D(description, nullptr);
        std::vector<uint8_t> texels(256 * 256 * 4, shade);
        gpu->SetLevelData(0, static_cast<int32_t>(texels.size()), texels.data(), 4, nullptr);
        texture = std::make_shared<Texture>(gpu, nullptr);
        for (int i = 0; i < ImagesPerAtlas; ++i) {
            auto bitmap = std::make_unique<Bitmap>();
            bitmap->SetSize(64, 64);
            std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
            subTexture->SetTexture(texture, { (i % 4) * 64, (i / 4) * 64, 64, 64 }, false);
            bitmap->SetSubTexture(subTexture);
            images.push_back(Image::FromBitmap(bitmap.get()));
            bitmaps.push_back(std::move(bitmap));
        }
    }

    std::shared_ptr<Texture> texture;
    std::vector<std::unique_ptr<Bitmap>> bitmaps;
    std::vector<Image> images;
};

struct Scene {
    Scene()
        : device(&frameMemory)
        , factory(&device)
    {
        cache.AttachSurface(&surface);
        device.Initialize(&cache);
        atlases.emplace_back(device, 200);
        atlases.emplace_back(device, 90);
    }

    void Draw(Canvas& canvas)
    {
        const Color white { 255, 255, 255, 255 };
        for (const Atlas& atlas : atlases) {
            for (int i = 0; i < QuadsPerFrame / 2; ++i) {
                const float x = static_cast<float>((i * 37) % (SurfaceWidth - 8));
                const float y = static_cast<float>((i * 53) % (SurfaceHeight - 8));
                canvas.DrawImageScaled(atlas.images[static_cast<size_t>(i % ImagesPerAtlas)], white, x, y, 8, 8);
            }
        }
        canvas.Flush();
    }

    void BeginFrame()
    {
        frameMemory.OnFrameBegin();
        device.BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        device.Clear(clear);
    }

    Surface surface;
    FrameMemoryAllocator frameMemory { nullptr, FrameMemoryAllocator::DefaultChunkSize };
    GLStateCache cache { CountingTable() };
    GLRenderDevice device;
    GLRenderTechniqueFactory factory;
    std::vector<Atlas> atlases;
};

constexpr double TargetMsPerFrame = 2.0;

// The target holds for the submission alone (argument 0) of a context kept
// from frame to frame: at most 2 ms a frame and no allocation.
void Report(benchmark::State& state, long long frames, long long allocations,
            std::chrono::steady_clock::duration elapsed, bool targeted)
{
    uint8_t pixel[4];
    GLFunctions::Real().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    state.counters["draws_per_frame"] = static_cast<double>(g_drawCalls) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (targeted && state.range(0) == 0 && frames > 0) {
        const double ms = std::chrono::duration<double, std::milli>(elapsed).count() / static_cast<double>(frames);
        const bool met = ms <= TargetMsPerFrame && allocations == 0;
        state.SetLabel(std::string("target <= 2 ms and no allocation per frame: ") + (met ? "met" : "missed"));
    }
}

void PooledCanvas(benchmark::State& state)
{
    g_forwardDraws = state.range(0) != 0;
    if (!MakeContext()) {
        state.SkipWithError("no OpenGL ES context on the surfaceless platform");
        return;
    }
    Scene scene;
    Canvas canvas(&scene.device, &scene.factory);
    // Warm-up: buffers, techniques and programs are made once.
    scene.BeginFrame();
    canvas.Reset();
    scene.Draw(canvas);
    scene.device.EndFrame();

    long long frames = 0;
    g_drawCalls = 0;
    const long long before = Kest::Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.BeginFrame();
        canvas.Reset();
        scene.Draw(canvas);
        scene.device.EndFrame();
        ++frames;
    }
    Report(state, frames, Kest::Bench::AllocationCount() - before, std::chrono::steady_clock::now() - start, true);
}

void CanvasPerFrame(benchmark::State& state)
{
    g_forwardDraws = state.range(0) != 0;
    if (!MakeContext()) {
        state.SkipWithError("no OpenGL ES context on the surfaceless platform");
        return;
    }
    Scene scene;
    long long frames = 0;
    g_drawCalls = 0;
    const long long before = Kest::Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.BeginFrame();
        {
            Canvas canvas(&scene.device, &scene.factory);
            scene.Draw(canvas);
        }
        scene.device.EndFrame();
        ++frames;
    }
    Report(state, frames, Kest::Bench::AllocationCount() - before, std::chrono::steady_clock::now() - start, false);
}

}

// Argument 1: draws reach Mesa; 0: submission only.
BENCHMARK(PooledCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
