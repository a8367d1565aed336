// Text drawn through the canvas on Mesa's surfaceless platform and read
// back: glyph pages made by ImageMagick, bitmap layers and distance-field
// fonts.

#include "FontTestFonts.h"

#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/DistanceFieldTechniqueCache.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLStateCache.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/MemoryStream.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClearParams.h"
#include "engine/render/EglContext.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLSurface.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/resources/BitmapFontTextRenderer.h"
#include "engine/resources/DistanceFieldTextRenderer.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/Texture.h"
#include "engine/core/ComponentContainer.h"
#include "testsupport/TempDir.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Kest;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

class TextSurface : public GLSurface {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// One context for the program, never torn down (terminating the display
// unloads the driver, after which leaks cannot be told apart).
EglContext* g_textContext = nullptr;

bool AcquireTextContext()
{
    static const bool made = [] {
        g_textContext = new EglContext(kWidth, kHeight);
        return g_textContext->IsValid();
    }();
    return made && g_textContext->MakeCurrent();
}

// Indexed draws reach GL through the state cache's table; this one counts them.
int g_indexedDraws = 0;
void(GL_APIENTRY* g_realDrawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;
void GL_APIENTRY CountedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++g_indexedDraws;
    g_realDrawElements(mode, count, type, indices);
}

const GLFunctions& CountingTable()
{
    static const GLFunctions table = [] {
        GLFunctions gl = GLFunctions::Real();
        g_realDrawElements = gl.DrawElements;
        gl.DrawElements = CountedDrawElements;
        return gl;
    }();
    return table;
}

using Rgba = std::array<int, 4>;

class TextRenderHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!AcquireTextContext())
            GTEST_SKIP() << "no EGL context on the surfaceless platform";
        m_frameMemory = std::make_unique<FrameMemoryAllocator>(nullptr, FrameMemoryAllocator::DefaultChunkSize);
        m_frameMemory->OnFrameBegin();
        m_cache = std::make_unique<GLStateCache>(CountingTable());
        m_cache->AttachSurface(&m_surface);
        m_device = std::make_unique<GLRenderDevice>(m_frameMemory.get());
        m_device->Initialize(m_cache.get());
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get());
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.color[3] = 255;
        m_device->Clear(clear);
        m_canvas = std::make_unique<Canvas>(m_device.get(), m_factory.get());
        g_indexedDraws = 0;
    }

    void TearDown() override
    {
        m_fonts.clear();
        m_families.clear();
        m_canvas.reset();
        ComponentContainer<Object>::Instance().Clear();
        if (m_device)
            m_device->EndFrame();
        m_factory.reset();
        m_device.reset();
        m_cache.reset();
        m_frameMemory.reset();
        if (g_textContext) {
            for (GLuint index = 0; index < 16; ++index)
                glDisableVertexAttribArray(index);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            glUseProgram(0);
        }
    }

    // A loaded texture of the picture ImageMagick draws from the arguments.
    std::shared_ptr<Texture> Page(const std::string& arguments)
    {
        const std::string path = m_dir / ("page" + std::to_string(m_pages++) + ".png");
        EXPECT_EQ(Testing::RunCommand("convert " + arguments + " PNG32:" + path), 0) << arguments;
        const std::string bytes = Testing::TempDir::ReadFile(path);
        MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        ImageData decoded;
        EXPECT_TRUE(decoded.ReadPng(stream, nullptr)) << arguments;
        const ImageData image = decoded.ConvertTo(PixelFormat::ABGR8888);
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = image.GetWidth();
        description.height = image.GetHeight();
        auto gpu = m_device->CreateTexture2D(description, nullptr);
        if (!gpu)
            return nullptr;
        gpu->SetLevelData(0, image.GetRowSize() * image.GetHeight(), image.GetRow(0), 4, nullptr);
        return std::make_shared<Texture>(gpu, nullptr);
    }

    // A family whose one style "s" has the given layers, each over the page.
    std::shared_ptr<Font> MakeFont(const std::string& descriptorXml, std::vector<FontLayer> layers,
                                   const std::shared_ptr<Texture>& page, int size)
    {
        FontDescriptor descriptor = Testing::ParseFontDescriptor(descriptorXml);
        FontStyle style;
        style.name = "s";
        for (FontLayer& layer : layers)
            layer.texture = page;
        style.layers = std::move(layers);
        descriptor.styles.Add(style);
        auto family = std::make_shared<FontFamily>();
        family->SetName("Fonts/Test");
        family->SetDescriptor(descriptor);
        m_families.push_back(family);
        auto font = family->GetFont("s", size);
        m_fonts.push_back(font);
        return font;
    }

    Rgba Pixel(int x, int y)
    {
        if (!m_readBack.HasPixels())
            m_device->ReadPixels(m_readBack, { 0, 0, kWidth, kHeight });
        const uint8_t* p = m_readBack.GetRow(y) + x * 4;
        return { p[0], p[1], p[2], p[3] };
    }

    static bool Near(const Rgba& actual, const Rgba& expected, int tolerance = 4)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(actual[i] - expected[i]) > tolerance)
                return false;
        return true;
    }

    static std::string Text(const Rgba& p)
    {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    TextSurface m_surface;
    Testing::TempDir m_dir;
    int m_pages { 0 };
    std::unique_ptr<FrameMemoryAllocator> m_frameMemory;
    std::unique_ptr<GLStateCache> m_cache;
    std::unique_ptr<GLRenderDevice> m_device;
    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
    std::unique_ptr<Canvas> m_canvas;
    ImageData m_readBack;
    std::vector<std::shared_ptr<FontFamily>> m_families;
    std::vector<std::shared_ptr<Font>> m_fonts;
};

// 'A' is the red left half of an 8 x 8 page, 'B' the green right half; both
// advance 6 at size 8.
const char* kTwoGlyphs = "<font size=\"8\" height=\"8\">"
                         "<char code=\"A\" width=\"6\" rect=\"0 0 4 8\"/>"
                         "<char code=\"B\" width=\"6\" rect=\"4 0 4 8\"/></font>";
const char* kTwoColors = "-size 4x8 xc:'#FF0000' -size 4x8 xc:'#00FF00' +append";

FontLayer Layer(Color color, float offsetX = 0, float offsetY = 0)
{
    FontLayer layer;
    layer.color = color;
    layer.offsetX = offsetX;
    layer.offsetY = offsetY;
    return layer;
}

}

TEST_F(TextRenderHeadlessTest, BitmapGlyphsComeFromTheirPageRectangles)
{
    const auto font = MakeFont(kTwoGlyphs, { Layer({ 255, 255, 255, 255 }) }, Page(kTwoColors), 8);
    ASSERT_NE(dynamic_cast<BitmapFontTextRenderer*>(font->GetRenderer()), nullptr);
    EXPECT_EQ(font->DrawText(*m_canvas, u"AB", 2, 10, 4, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0), 1);
    m_canvas->Flush();
    EXPECT_TRUE(Near(Pixel(12, 8), { 255, 0, 0, 255 })) << Text(Pixel(12, 8));
    EXPECT_TRUE(Near(Pixel(15, 8), { 0, 0, 0, 255 })) << Text(Pixel(15, 8));  // between the glyphs
    EXPECT_TRUE(Near(Pixel(18, 8), { 0, 255, 0, 255 })) << Text(Pixel(18, 8));
    EXPECT_TRUE(Near(Pixel(12, 2), { 0, 0, 0, 255 })) << Text(Pixel(12, 2));
}

TEST_F(TextRenderHeadlessTest, LayersMultiplyTheDrawColourAndStackInOrder)
{
    // A white page: the layer colours show as they are.
    const auto font = MakeFont(kTwoGlyphs, { Layer({ 0, 0, 255, 255 }, 2, 2), Layer({ 255, 255, 255, 255 }) },
                               Page("-size 8x8 xc:white"), 8);
    font->DrawText(*m_canvas, u"A", 1, 10, 4, { 255, 0, 0, 255 }, TEXT_PEN_Y, 0);
    m_canvas->Flush();
    EXPECT_TRUE(Near(Pixel(11, 5), { 255, 0, 0, 255 })) << Text(Pixel(11, 5));   // the face, red
    EXPECT_TRUE(Near(Pixel(15, 13), { 0, 0, 0, 255 })) << Text(Pixel(15, 13));  // the shadow: blue x red = black
    // Half alpha halves every layer.
    EXPECT_EQ(BitmapFontTextRenderer::CombineColors({ 255, 255, 255, 255 }, { 255, 255, 255, 128 }).a, 128);
    EXPECT_EQ(BitmapFontTextRenderer::CombineColors({ 0, 0, 0, 0 }, { 255, 255, 255, 255 }), Color(0, 0, 0, 0));
    EXPECT_EQ(BitmapFontTextRenderer::CombineColors({ 128, 255, 0, 255 }, { 255, 128, 9, 255 }),
              Color(128, 128, 0, 255));
}

TEST_F(TextRenderHeadlessTest, MissingCharactersShowAsFallbackBoxes)
{
    const auto font = MakeFont(kTwoGlyphs, { Layer({ 255, 255, 255, 255 }) }, Page(kTwoColors), 8);
    EXPECT_EQ(font->GetFamily()->GetFallbackAdvance(), 6);
    EXPECT_EQ(font->GetFamily()->GetFallbackHeight(), 8);
    font->DrawText(*m_canvas, u"?", 1, 10, 4, { 0, 0, 255, 255 }, TEXT_PEN_Y, 0);
    m_canvas->Flush();
    // Outline of (10, 4, 5, 8): the inside stays empty.
    EXPECT_TRUE(Near(Pixel(12, 4), { 0, 0, 255, 255 })) << Text(Pixel(12, 4));
    EXPECT_TRUE(Near(Pixel(12, 8), { 0, 0, 0, 255 })) << Text(Pixel(12, 8));
}

TEST_F(TextRenderHeadlessTest, ALayerWithoutALoadedPageIsSkipped)
{
    auto font = MakeFont(kTwoGlyphs, { Layer({ 255, 255, 255, 255 }) }, std::make_shared<Texture>("Fonts/Later"), 8);
    font->DrawText(*m_canvas, u"A", 1, 10, 4, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0);
    m_canvas->Flush();
    EXPECT_TRUE(Near(Pixel(12, 8), { 0, 0, 0, 255 })) << Text(Pixel(12, 8));
}

TEST_F(TextRenderHeadlessTest, DistanceFieldTextIsOneIndexedDrawPerCall)
{
    ComponentContainer<Object>::Instance().Add(new DistanceFieldTechniqueCache(m_factory.get()));
    // A field page: inside (opaque) on the left half of each glyph, outside on the right.
    const std::string descriptor = "<font size=\"8\" height=\"8\" sdf_spread=\"4\">"
                                   "<char code=\"A\" width=\"9\" rect=\"0 0 8 8\"/></font>";
    FontLayer face = Layer({ 255, 255, 255, 255 });
    const auto font = MakeFont(descriptor, { face }, Page("-size 4x8 xc:white -size 4x8 xc:none +append"), 8);
    auto* renderer = dynamic_cast<DistanceFieldTextRenderer*>(font->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetTechnique(), nullptr);

    m_canvas->Flush();
    g_indexedDraws = 0;
    EXPECT_EQ(font->DrawText(*m_canvas, u"AA\nA", 4, 4, 2, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0), 2);
    EXPECT_EQ(g_indexedDraws, 1);
    EXPECT_EQ(renderer->GetVertices().size(), 12u);
    EXPECT_EQ(renderer->GetIndices().size(), 18u);
    EXPECT_EQ(renderer->GetIndices()[6], 4);  // the second quad's base
    EXPECT_EQ(renderer->GetVertices()[1].x, 12);
    EXPECT_EQ(renderer->GetVertices()[2].u, 8);  // texel units
    EXPECT_EQ(renderer->GetVertices()[2].v, 8);
    // Inside on the left of the first glyph, outside on its right.
    const Rgba inside = Pixel(5, 6);
    const Rgba outside = Pixel(11, 6);
    EXPECT_GT(inside[0], 200) << Text(inside);
    EXPECT_LT(outside[0], 60) << Text(outside);

    // The screen spread follows the canvas scale.
    const float atOne = renderer->GetParams().scale;
    m_canvas->Scale(2, 2);
    font->DrawText(*m_canvas, u"A", 1, 0, 0, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0);
    EXPECT_FLOAT_EQ(renderer->GetParams().scale, 2 * atOne);
    EXPECT_FLOAT_EQ(atOne, std::sqrt(2.0f) * 1.0f * 4.0f);
}

TEST_F(TextRenderHeadlessTest, DistanceFieldOffsetsShiftTheSamplingNotTheGeometry)
{
    ComponentContainer<Object>::Instance().Add(new DistanceFieldTechniqueCache(m_factory.get()));
    const std::string descriptor = "<font size=\"8\" height=\"8\" sdf_spread=\"4\">"
                                   "<char code=\"A\" width=\"9\" rect=\"0 0 8 8\"/></font>";
    FontLayer shadow = Layer({ 0, 0, 0, 255 }, 2, 2);
    shadow.sdfRadius = 1;
    shadow.sdfPenumbra = 0.5f;
    const auto font = MakeFont(descriptor, { shadow, Layer({ 255, 255, 255, 128 }) },
                               Page("-size 16x8 xc:white"), 16);
    auto* renderer = dynamic_cast<DistanceFieldTextRenderer*>(font->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    const DistanceFieldParams& params = renderer->GetParams();
    EXPECT_EQ(params.layerCount, 2);
    EXPECT_FLOAT_EQ(params.layers[0].offsetU, 2.0f / 16);
    EXPECT_FLOAT_EQ(params.layers[0].offsetV, 2.0f / 8);
    EXPECT_EQ(params.layers[0].radius, 1);
    EXPECT_EQ(params.layers[0].penumbra, 0.5f);
    EXPECT_EQ(params.layers[0].smoothing, 1.5f);
    EXPECT_EQ(params.layers[1].offsetU, 0);
    EXPECT_NEAR(params.layers[1].color[3], 128 / 255.0f, 1e-6);
    EXPECT_EQ(params.spread, 4);
    font->DrawText(*m_canvas, u"A", 1, 3, 5, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0);
    EXPECT_EQ(renderer->GetVertices()[0].x, 3);  // no shift of the quad
    EXPECT_EQ(renderer->GetVertices()[0].y, 5);
    EXPECT_EQ(renderer->GetVertices()[2].x, 3 + 16);  // drawn at twice the size
}

TEST_F(TextRenderHeadlessTest, DistanceFieldFontsWithoutAReadyPageDrawNothing)
{
    ComponentContainer<Object>::Instance().Add(new DistanceFieldTechniqueCache(m_factory.get()));
    const std::string descriptor = "<font size=\"8\" height=\"8\" sdf_spread=\"4\">"
                                   "<char code=\"A\" width=\"9\" rect=\"0 0 8 8\"/></font>";
    const auto noLayers = MakeFont(descriptor, {}, nullptr, 8);
    const auto loading = MakeFont(descriptor, { Layer({ 255, 255, 255, 255 }) },
                                  std::make_shared<Texture>("Fonts/Later"), 8);
    m_canvas->Flush();
    g_indexedDraws = 0;
    noLayers->DrawText(*m_canvas, u"A", 1, 4, 2, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0);
    loading->DrawText(*m_canvas, u"A", 1, 4, 2, { 255, 255, 255, 255 }, TEXT_PEN_Y, 0);
    m_canvas->Flush();
    EXPECT_EQ(g_indexedDraws, 0);
    EXPECT_TRUE(Near(Pixel(6, 6), { 0, 0, 0, 255 })) << Text(Pixel(6, 6));
}
