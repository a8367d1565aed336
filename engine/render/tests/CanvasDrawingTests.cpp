// The drawing context on Mesa: pictures made by ImageMagick drawn through the
// canvas and read back, and the GL draw calls they cost.
#include "engine/graphics/ImageData.h"
#include "engine/io/MemoryStream.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/NineSliceImages.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/tests/CountingGL.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/render/tests/TestBitmaps.h"
#include "engine/resources/Image.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Kest;
using Kest::Testing::CountingGL;
using Kest::Testing::TestBitmaps;

namespace {

using Rgb = std::array<int, 3>;
const Color White { 255, 255, 255, 255 };
const Rgb Red { 255, 0, 0 };
const Rgb Blue { 0, 0, 255 };
const Rgb Lime { 0, 255, 0 };
const Rgb Black { 0, 0, 0 };

class CanvasDrawingTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get()); // builds the programs
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.color[3] = 255;
        m_device->Clear(clear);
        m_canvas = std::make_unique<Canvas>(m_device.get(), m_factory.get());
        CountingGL::Reset();
    }

    void TearDown() override
    {
        // Textures must go before the device that made them.
        m_canvas.reset();
        m_bitmaps.Clear();
        if (m_device)
            m_device->EndFrame();
        m_factory.reset();
        HeadlessDeviceTest::TearDown();
    }

    // A texture of a picture ImageMagick draws from the arguments.
    std::shared_ptr<Texture> Picture(const std::string& arguments)
    {
        const std::string path = m_dir / ("p" + std::to_string(m_pictures++) + ".png");
        const std::string convert = std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
        EXPECT_EQ(Kest::Testing::RunCommand(convert + " " + arguments + " PNG32:" + path), 0) << arguments;
        const std::string bytes = Kest::Testing::TempDir::ReadFile(path);
        MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        ImageData decoded;
        EXPECT_TRUE(decoded.ReadPng(stream, nullptr)) << arguments;
        const ImageData image = decoded.ConvertTo(PixelFormat::ABGR8888);
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = image.GetWidth();
        description.height = image.GetHeight();
        auto gpu = m_device->CreateTexture2D(description, nullptr);
        EXPECT_TRUE(gpu) << arguments;
        if (!gpu)
            return nullptr;
        gpu->SetLevelData(0, image.GetRowSize() * image.GetHeight(), image.GetRow(0), 4, nullptr);
        return std::make_shared<Texture>(gpu, nullptr);
    }

    Rgb Pixel(int x, int y)
    {
        if (!m_readBack.HasPixels())
            m_device->ReadPixels(m_readBack, { 0, 0, Kest::Testing::HeadlessSurface::Width,
                                               Kest::Testing::HeadlessSurface::Height });
        const uint8_t* p = m_readBack.GetRow(y) + x * 4;
        return { p[0], p[1], p[2] };
    }

    static bool Near(const Rgb& actual, const Rgb& expected, int tolerance = 3)
    {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > tolerance)
                return false;
        }
        return true;
    }

    static std::string Text(const Rgb& p)
    {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    Kest::Testing::TempDir m_dir;
    int m_pictures { 0 };
    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
    std::unique_ptr<Canvas> m_canvas;
    TestBitmaps m_bitmaps;
    ImageData m_readBack;
};

}

TEST_F(CanvasDrawingTest, ImagesOfOneAtlasGoOutInOneDrawCall)
{
    auto atlas = Picture("-size 8x8 xc:red -size 8x8 xc:blue +append");
    Bitmap* red = m_bitmaps.Add(8, 8, atlas, { 0, 0 });
    Bitmap* blue = m_bitmaps.Add(8, 8, atlas, { 8, 0 });
    m_canvas->DrawImageScaled(Image::FromBitmap(red), White, 4, 4, 16, 16);
    m_canvas->DrawImageScaled(Image::FromBitmap(blue), White, 30, 4, 16, 16);
    m_canvas->Flush();
    EXPECT_EQ(CountingGL::Count("DrawElements"), 1);
    EXPECT_TRUE(Near(Pixel(12, 12), Red)) << Text(Pixel(12, 12));
    EXPECT_TRUE(Near(Pixel(38, 12), Blue)) << Text(Pixel(38, 12));
    EXPECT_TRUE(Near(Pixel(25, 12), Black)) << "between the images: " << Text(Pixel(25, 12));
    EXPECT_TRUE(Near(Pixel(12, 25), Black)) << "below the images: " << Text(Pixel(12, 25));
}

TEST_F(CanvasDrawingTest, AlternatingTexturesCostOneDrawEach)
{
    auto red = Picture("-size 8x8 xc:red");
    auto blue = Picture("-size 8x8 xc:blue");
    for (int i = 0; i < 4; ++i)
        m_canvas->DrawTextureRef(i % 2 ? blue : red, White, { 8.0f * i, 0, 8, 8 }, { 0, 0, 8, 8 });
    m_canvas->Flush();
    EXPECT_EQ(CountingGL::Count("DrawElements"), 4);
    EXPECT_TRUE(Near(Pixel(4, 4), Red)) << Text(Pixel(4, 4));
    EXPECT_TRUE(Near(Pixel(12, 4), Blue)) << Text(Pixel(12, 4));
}

TEST_F(CanvasDrawingTest, FilledRectsLinesAndOpacity)
{
    m_canvas->FillRect({ 0, 255, 0, 255 }, { 0, 0, 10, 10 });
    m_canvas->SetAlpha(0.5f);
    m_canvas->FillRect({ 255, 0, 0, 255 }, { 20, 0, 10, 10 });
    m_canvas->SetAlpha(1.0f);
    m_canvas->DrawLine({ 0, 0, 255, 255 }, 0, 20.5f, 64, 20.5f);
    m_canvas->Flush();
    EXPECT_EQ(CountingGL::Count("DrawElements"), 1) << "both rectangles in one draw";
    EXPECT_EQ(CountingGL::Count("DrawArrays"), 1) << "the line";
    EXPECT_TRUE(Near(Pixel(5, 5), Lime)) << Text(Pixel(5, 5));
    EXPECT_TRUE(Near(Pixel(25, 5), { 128, 0, 0 }, 4)) << Text(Pixel(25, 5));
    EXPECT_TRUE(Near(Pixel(30, 20), Blue)) << Text(Pixel(30, 20));
    EXPECT_TRUE(Near(Pixel(30, 22), Black)) << Text(Pixel(30, 22));
}

TEST_F(CanvasDrawingTest, ClipRectanglesCutAndEmptyClipsDrawNothing)
{
    m_canvas->SetClipRect({ 10, 0, 10, 32 });
    m_canvas->FillRect({ 255, 0, 0, 255 }, { 0, 0, 64, 32 });
    m_canvas->SetClipRect({ 100, 100, 10, 10 });
    m_canvas->FillRect({ 0, 0, 255, 255 }, { 0, 0, 64, 32 });
    m_canvas->ResetClip();
    m_canvas->Flush();
    EXPECT_TRUE(Near(Pixel(15, 16), Red)) << Text(Pixel(15, 16));
    EXPECT_TRUE(Near(Pixel(5, 16), Black)) << "a clip outside the target draws nothing: " << Text(Pixel(5, 16));
    EXPECT_TRUE(Near(Pixel(40, 16), Black)) << Text(Pixel(40, 16));
}

TEST_F(CanvasDrawingTest, CrossfadesBlendTheTwoImagesByAlpha)
{
    auto red = Picture("-size 8x8 xc:red");
    auto blue = Picture("-size 8x8 xc:blue");
    const Image first = Image::FromBitmap(m_bitmaps.Add(8, 8, red));
    const Image second = Image::FromBitmap(m_bitmaps.Add(8, 8, blue));
    m_canvas->DrawCrossfade(0, first, second, { 255, 255, 255, 0 }, { 0, 0, 10, 10 });
    m_canvas->DrawCrossfade(0, first, second, { 255, 255, 255, 255 }, { 20, 0, 10, 10 });
    m_canvas->DrawCrossfade(0, first, second, { 255, 255, 255, 128 }, { 40, 0, 10, 10 });
    EXPECT_EQ(CountingGL::Count("DrawElements"), 3) << "each crossfade is drawn at once";
    EXPECT_TRUE(Near(Pixel(5, 5), Red)) << Text(Pixel(5, 5));
    EXPECT_TRUE(Near(Pixel(25, 5), Blue)) << Text(Pixel(25, 5));
    EXPECT_TRUE(Near(Pixel(45, 5), { 127, 0, 128 }, 4)) << Text(Pixel(45, 5));
}

TEST_F(CanvasDrawingTest, NineSliceFramesKeepCornersAndFillTheMiddle)
{
    // A red 3-pixel border around a 2 x 2 lime centre.
    auto picture = Picture("-size 8x8 xc:red -fill lime -draw \"rectangle 3,3 4,4\"");
    Bitmap* frameBitmap = m_bitmaps.Add(8, 8, picture);
    const uint8_t tiles[6] { 1, 1, 1, 1, 1, 1 };
    const NineSliceImages frame = NineSliceImages::Build(frameBitmap, 40, 24, { 3, 3, 2, 2 }, tiles);
    DrawNineSliceImages(*m_canvas, frameBitmap, White, 10, 4, frame);
    m_canvas->Flush();
    EXPECT_EQ(CountingGL::Count("DrawElements"), 1) << "the whole frame is one texture";
    EXPECT_TRUE(Near(Pixel(11, 5), Red)) << "corner " << Text(Pixel(11, 5));
    EXPECT_TRUE(Near(Pixel(30, 5), Red)) << "top edge " << Text(Pixel(30, 5));
    EXPECT_TRUE(Near(Pixel(48, 26), Red)) << "bottom-right corner " << Text(Pixel(48, 26));
    EXPECT_TRUE(Near(Pixel(30, 16), Lime)) << "centre " << Text(Pixel(30, 16));
    EXPECT_TRUE(Near(Pixel(16, 16), Lime)) << "centre " << Text(Pixel(16, 16));
    EXPECT_TRUE(Near(Pixel(5, 16), Black)) << "outside " << Text(Pixel(5, 16));
}
