// Keeps the recording canvas honest: a widget tree is drawn once through the
// frame runner (recorded) and once with the GL device on Mesa's surfaceless
// platform; every pixel read back must be what the log's quads, painted in
// order, predict.

#include "engine/core/FrameMemoryAllocator.h"
#include "engine/graphics/ImageData.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClearParams.h"
#include "engine/render/EglContext.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLSurface.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetManager.h"
#include "testsupport/media/RecordingCanvas.h"
#include "testsupport/ui/FrameRunner.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::FrameRunner;

namespace {

constexpr int Width = 64;
constexpr int Height = 32;

class Surface : public GLSurface {
public:
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }
};

// One context for the program, never torn down: terminating the display
// unloads the driver, after which the leak checker cannot tell its blocks.
EglContext* g_context = nullptr;

bool AcquireContext(std::string* error)
{
    static const bool made = [] {
        g_context = new EglContext(Width, Height);
        return g_context->IsValid();
    }();
    if (!made && error)
        *error = "no EGL context on the surfaceless platform: " + g_context->Error();
    return made && g_context->MakeCurrent();
}

// Fills its rectangle, a little beyond; optionally clips that fill. It owns
// the children it adds, as the engine's panels do.
class Panel : public Widget {
public:
    Panel(RectF rect, Color color, RectF clip = {})
        : m_color(color)
        , m_clip(clip)
    {
        SetRect(rect);
    }
    // Draws the texture over its whole rectangle instead of a fill.
    Panel(RectF rect, std::shared_ptr<Texture> texture)
        : m_texture(std::move(texture))
    {
        SetRect(rect);
    }

    Panel* Own(Panel* child)
    {
        AddChild(child);
        m_children.emplace_back(child);
        return child;
    }

    void OnDraw(Canvas& canvas) override
    {
        if (m_texture) {
            canvas.DrawTextureRef(m_texture, Color(255, 255, 255, 255), { 0, 0, GetWidth(), GetHeight() },
                                  { 0, 0, 4, 4 });
            return;
        }
        if (m_clip.width > 0.0f)
            canvas.SetClipRect(m_clip);
        canvas.FillRect(m_color, { -4, -4, GetWidth() + 8, GetHeight() + 8 });
        if (m_clip.width > 0.0f)
            canvas.ResetClip();
    }

private:
    Color m_color;
    RectF m_clip;
    std::shared_ptr<Texture> m_texture;
    std::vector<std::unique_ptr<Panel>> m_children;
};

// The one texture of the scene: 4 x 4 of a single colour.
const Color Magenta(255, 0, 255, 255);

// The colour the log predicts at a pixel centre: the last opaque quad
// covering it (inside its clip), over the black the target was cleared to;
// a textured quad shows the texture's colour times its own.
Color Predicted(const std::vector<CanvasCall>& calls, float x, float y)
{
    Color color(0, 0, 0, 255);
    for (const CanvasCall& call : calls) {
        if (call.kind != CanvasCall::Kind::Quad)
            continue;
        const RectF d = call.Destination();
        if (x < d.x || y < d.y || x >= d.x + d.width || y >= d.y + d.height)
            continue;
        const RectF& c = call.clip;
        if (c.width > 0.0f && (x < c.x || y < c.y || x >= c.x + c.width || y >= c.y + c.height))
            continue;
        color = call.color;
        if (call.texture == "Images/Magenta") {
            color = Color(Magenta.r * color.r / 255, Magenta.g * color.g / 255, Magenta.b * color.b / 255,
                          Magenta.a * color.a / 255);
        }
    }
    return color;
}

}

TEST(MesaReadBack, TheGpuPutsTheQuadsWhereTheLogSays)
{
    std::string error;
    if (!AcquireContext(&error))
        GTEST_SKIP() << error;

    // The GPU side first: the texture is made on it, and the recording only
    // reads its name.
    Surface surface;
    FrameMemoryAllocator frameMemory(nullptr, FrameMemoryAllocator::DefaultChunkSize);
    frameMemory.OnFrameBegin();
    GLStateCache cache(GLFunctions::Real());
    cache.AttachSurface(&surface);
    auto device = std::make_unique<GLRenderDevice>(&frameMemory);
    device->Initialize(&cache);
    auto factory = std::make_unique<GLRenderTechniqueFactory>(device.get());
    // Again, now that the factory listens: it builds its programs here.
    device->Initialize(&cache);
    TextureDescription description;
    description.format = PixelFormat::ABGR8888;
    description.width = 4;
    description.height = 4;
    std::shared_ptr<Texture2D> gpuTexture = device->CreateTexture2D(description, nullptr);
    ASSERT_NE(gpuTexture, nullptr);
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16; ++i)
        texels.insert(texels.end(), { Magenta.r, Magenta.g, Magenta.b, Magenta.a });
    gpuTexture->SetLevelData(0, static_cast<int32_t>(texels.size()), texels.data(), 4, nullptr);
    auto magenta = std::make_shared<Texture>(gpuTexture, nullptr);
    magenta->SetName(StringT<char>("Images/Magenta"));
    device->BeginFrame();
    ClearParams clear;
    clear.clearColor = true;
    clear.color[3] = 255;
    device->Clear(clear);
    // The tree: a background, a panel with a nested child, and a panel that
    // clips its own fill to a smaller rectangle.
    auto* background = new Panel({ 0, 4, 64, 28 }, Color(0, 0, 255, 255));
    Panel* left = background->Own(new Panel({ 4, 4, 12, 10 }, Color(255, 0, 0, 255)));
    left->Own(new Panel({ 3, 2, 4, 4 }, Color(255, 255, 255, 255)));
    background->Own(new Panel({ 24, 8, 16, 12 }, Color(0, 255, 0, 255), { 30, 10, 8, 6 }));
    background->Own(new Panel({ 48, 2, 10, 20 }, Color(255, 255, 0, 255)));
    background->Own(new Panel({ 50, 24, 12, 6 }, magenta));

    auto runner = std::make_unique<FrameRunner>(FrameRunner::Options { .width = Width, .height = Height });
    runner->GetManager().AddChild(background);
    runner->RunFrame();
    const std::vector<CanvasCall> calls = runner->GetRecording().Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[5].texture, "Images/Magenta");
    EXPECT_EQ(calls[2].Destination(), (RectF { 3, 6, 12, 12 }));  // the nested child, grown by its margin
    EXPECT_EQ(calls[3].clip, (RectF { 30, 10, 8, 6 }));

    // The same tree on the GPU, drawn as the widget manager draws.
    ImageData pixels;
    {
        Canvas canvas(device.get(), factory.get());
        canvas.SetScreenSize(Width, Height);
        canvas.ResetTransform();
        canvas.SetOrtho(0.0f, Width, Height, 0.0f);
        runner->GetManager().Draw(canvas);
        canvas.Flush();
        device->ReadPixels(pixels, { 0, 0, Width, Height });
    }
    device->EndFrame();
    // The tree holds the texture, which must go before the device.
    runner.reset();
    magenta.reset();
    gpuTexture.reset();
    factory.reset();
    device.reset();
    for (GLuint index = 0; index < 16; ++index)
        glDisableVertexAttribArray(index);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram(0);

    ASSERT_TRUE(pixels.HasPixels());
    int wrong = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const uint8_t* p = pixels.GetRow(y) + x * 4;
            const Color want = Predicted(calls, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (p[0] != want.r || p[1] != want.g || p[2] != want.b) {
                if (++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << ","
                                  << int(p[2]) << "; the log says " << CanvasCall::ColorText(want);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    if (wrong) {
        // Both pictures side by side, a letter a pixel, to see how they differ.
        auto letter = [](int r, int g, int b) {
            return r && g && b ? 'W' : r && g ? 'Y' : r ? 'R' : g ? 'G' : b ? 'B' : '.';
        };
        std::string map;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const uint8_t* p = pixels.GetRow(y) + x * 4;
                map += letter(p[0], p[1], p[2]);
            }
            map += "   ";
            for (int x = 0; x < Width; ++x) {
                const Color want = Predicted(calls, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                map += letter(want.r, want.g, want.b);
            }
            map += "\n";
        }
        ADD_FAILURE() << "read back | predicted\n" << map;
    }
}
