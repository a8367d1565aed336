#include "engine/render/Canvas.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/resources/Texture.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "engine/resources/tests/SizedBitmaps.h"
#include "engine/ui/DynamicInterface.h"
#include "engine/ui/UIServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

// One thing that reached the canvas, in drawing order: a picture, an outline
// or a line of text (with the style of the font that drew it). Where it lands
// on screen is the canvas transform applied to (x, y).
struct Paint {
    std::string kind; // "texture", "image", "outline", "text"
    RectF rect;       // texts: (pen x, line top, 0, 0)
    uint32_t argb { 0 };
    std::string style;
    std::u16string text;
    PointF screen;

    PointF Corner() const { return { rect.x, rect.y }; }
};

uint32_t ToArgb(Color c)
{
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

class RecordingRenderer : public FontTextRenderer {
public:
    RecordingRenderer(std::string style, std::vector<Paint>& log) : m_style(std::move(style)), m_log(log) {}
    void Draw(const Array<TextRun>& runs, Canvas& canvas, Color color) override
    {
        for (const TextRun& run : runs)
            m_log.push_back({ "text", RectF { run.x, run.y, 0.0f, 0.0f }, ToArgb(color), m_style,
                              std::u16string(run.text, static_cast<size_t>(run.count)),
                              canvas.TransformPoint(run.x, run.y) });
    }

private:
    std::string m_style;
    std::vector<Paint>& m_log;
};

class RecordingInterface : public DynamicInterface {
public:
    explicit RecordingInterface(std::vector<Paint>& log) : m_log(log) {}

protected:
    void PaintTexture(Canvas& canvas, Texture& texture, float x, float y, uint32_t argb) override
    {
        const RectF rect { x, y, static_cast<float>(texture.GetWidth()), static_cast<float>(texture.GetHeight()) };
        m_log.push_back({ "texture", rect, argb, {}, {}, canvas.TransformPoint(x, y) });
    }
    void PaintImage(Canvas& canvas, const Image&, const RectF& rect, uint32_t argb) override
    {
        m_log.push_back({ "image", rect, argb, {}, {}, canvas.TransformPoint(rect.x, rect.y) });
    }
    void PaintOutline(Canvas& canvas, const RectF& rect, uint32_t argb) override
    {
        m_log.push_back({ "outline", rect, argb, {}, {}, canvas.TransformPoint(rect.x, rect.y) });
    }

private:
    std::vector<Paint>& m_log;
};

constexpr uint32_t White = 0xFFFFFFFFu;
// Left and top, the y being the top of the first line.
constexpr int32_t TopLeft = TEXT_ALIGN_LEFT | TEXT_PEN_Y;

// Every style of a monospace family (6 wide, 12 high at size 10) draws
// through a recording renderer, so each text line says which style drew it.
class DynamicInterfaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        UIServices::Reset();
        m_family = Testing::MakeMonospaceFamily();
        for (const char* style : { "Default", "Beige", "RedBrightShadow" }) {
            std::shared_ptr<Font> font = m_family->GetFont(StringT<char>(style), 10);
            font->SetRenderer(std::make_unique<RecordingRenderer>(style, log));
            fonts[style] = font;
        }
        font = fonts["Default"];
    }
    void TearDown() override { UIServices::Reset(); }

    void Draw(uint32_t color = White, float offsetX = 0.0f, float offsetY = 0.0f)
    {
        log.clear();
        Canvas canvas(nullptr, nullptr);
        ui.Draw(canvas, color, offsetX, offsetY);
    }

    std::vector<Paint> log;
    std::map<std::string, std::shared_ptr<Font>> fonts;
    std::shared_ptr<Font> font;
    Testing::SizedBitmaps bitmaps;
    RecordingInterface ui { log };

private:
    std::shared_ptr<FontFamily> m_family;
};

StringT<char16_t> W(const char16_t* text)
{
    return StringT<char16_t>(text);
}

std::vector<std::string> Kinds(const std::vector<Paint>& log)
{
    std::vector<std::string> kinds;
    for (const Paint& paint : log)
        kinds.push_back(paint.kind == "text" ? "text " + std::string(paint.text.begin(), paint.text.end()) : paint.kind);
    return kinds;
}

}

TEST_F(DynamicInterfaceTest, ElementsDrawInListOrderAndAFrontInsertGoesBeneathEverything)
{
    ui.AddText(W(u"price"), font, 0, 0, White, TopLeft);
    ui.AddImage(bitmaps.Make(10, 10), 0, 0, White);
    ui.AddText(W(u"badge"), font, 0, 0, White, TopLeft, 1.0f, 0.0f, 0.0f, false);
    ui.AddText(W(u"top"), font, 0, 0, White, TopLeft);
    Draw();
    EXPECT_EQ(Kinds(log), (std::vector<std::string> { "text badge", "text price", "image", "text top" }));
    EXPECT_EQ(ui.GetCount(), 4);
}

TEST_F(DynamicInterfaceTest, EveryKindIsDrawnAtItsPositionMovedByTheOffset)
{
    auto texture = std::make_shared<Texture>();
    ASSERT_TRUE(texture->SetSize(32, 16));
    const Image picture = bitmaps.Make(30, 20);
    ui.AddTexture(texture.get(), 1, 2, White);
    ui.AddImage(picture, 3, 4, White);
    ui.AddImageSized(picture, 5, 6, 15, 10, White);
    ui.AddImage(picture, 7, 8, 60, 40, White);
    ui.AddText(W(u"at"), font, 9, 10, White, TopLeft);
    ui.AddTextInRect(W(u"in"), font, RectF { 11, 12, 100, 30 }, White, TopLeft);
    ui.AddLabel(W(u"label"), W(u"Beige"), font, RectF { 13, 14, 100, 30 }, White, TopLeft, 0.0f);
    ui.AddStyledText(W(u"styled"), W(u"RedBrightShadow"), font, 15, 16, White, TopLeft);
    Draw(White, 100, 200);

    struct Expected {
        const char* kind;
        RectF rect;
        const char* style;
    };
    const Expected expected[] = {
        { "texture", { 101, 202, 32, 16 }, "" },
        { "image", { 103, 204, 30, 20 }, "" }, // the image's own size
        { "image", { 105, 206, 15, 10 }, "" },
        { "image", { 107, 208, 60, 40 }, "" },
        { "text", { 109, 210, 0, 0 }, "Default" },
        { "text", { 111, 212, 0, 0 }, "Default" },
        { "text", { 113, 214, 0, 0 }, "Beige" },
        { "text", { 115, 216, 0, 0 }, "RedBrightShadow" },
    };
    ASSERT_EQ(log.size(), std::size(expected));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].kind, expected[i].kind) << i;
        EXPECT_EQ(log[i].rect, expected[i].rect) << i;
        EXPECT_EQ(log[i].style, expected[i].style) << i;
    }
    // A text given a rectangle takes the rectangle's corner as its position.
    EXPECT_EQ(ui.GetElements()[5].x, 11);
    EXPECT_EQ(ui.GetElements()[6].y, 14);
}

TEST_F(DynamicInterfaceTest, TextsInRectanglesWrapAndStyledTextsKeepTheirLineSpacing)
{
    // 6 pixels a character: "aaa bbb" does not fit in 30 and wraps.
    ui.AddTextInRect(W(u"aaa bbb"), font, RectF { 0, 0, 30, 100 }, White, TopLeft);
    ui.AddLabel(W(u"ccc ddd"), W(u"Beige"), font, RectF { 0, 0, 30, 100 }, White, TopLeft, 3.0f);
    ui.AddStyledText(W(u"e\nf"), W(u"Beige"), font, 0, 0, White, TopLeft);
    Draw();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].text, u"aaa");
    EXPECT_EQ(log[1].text, u"bbb");
    EXPECT_EQ(log[1].rect.y - log[0].rect.y, 12); // no extra spacing for plain texts
    EXPECT_EQ(log[3].text, u"ddd");
    EXPECT_EQ(log[3].rect.y - log[2].rect.y, 15);
    EXPECT_EQ(log[5].rect.y - log[4].rect.y, 12); // the point form adds none
}

TEST_F(DynamicInterfaceTest, AnElementWithoutAlphaOrScaleIsNotDrawnButStillCounts)
{
    ui.AddImage(bitmaps.Make(10, 10), -20, -10, 0x00FFFFFFu);
    ui.AddImage(bitmaps.Make(10, 10), 50, 40, White, 0.0f);
    ui.AddImage(bitmaps.Make(10, 10), 60, 60, White, -1.0f);
    ui.AddImage(bitmaps.Make(10, 10), 70, 70, White, NAN);
    ui.AddText(W(u"shown"), font, 0, 0, White, TopLeft);
    Draw();
    EXPECT_EQ(Kinds(log), (std::vector<std::string> { "text shown" }));
    // Positions count whatever the scale; a NaN extent is passed over.
    const RectF bounds = ui.GetBounds();
    EXPECT_EQ(bounds.x, -20);
    EXPECT_EQ(bounds.y, -10);
    EXPECT_EQ(bounds.width, 90);
    EXPECT_EQ(bounds.height, 80);
}

TEST_F(DynamicInterfaceTest, TheCallersColourLendsOnlyItsAlpha)
{
    struct Case {
        uint32_t element;
        uint32_t caller;
        uint32_t drawn;
    };
    const Case cases[] = {
        { 0xFF112233u, 0x80FFFFFFu, 0x80112233u },
        { 0xFF112233u, 0x80000000u, 0x80112233u }, // the caller's colour does not tint
        { 0x80112233u, 0x80FFFFFFu, 0x40112233u }, // 128 * 128 / 255 = 64.25
        { 0xC8445566u, 0xFF123456u, 0xC8445566u },
        { 0xFF112233u, 0x00FFFFFFu, 0x00112233u },
    };
    for (const Case& c : cases) {
        ui.Clear();
        ui.AddImage(bitmaps.Make(4, 4), 0, 0, c.element);
        ui.AddText(W(u"t"), font, 0, 0, c.element, TopLeft);
        ui.AddLabel(W(u"s"), W(u"Beige"), font, RectF { 0, 0, 50, 20 }, c.element, TopLeft, 0.0f);
        Draw(c.caller);
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].argb, c.drawn) << std::hex << c.element << " " << c.caller;
        EXPECT_EQ(log[1].argb, c.drawn) << std::hex << c.element << " " << c.caller;
        // A style brings its own colours: white with the faded alpha.
        EXPECT_EQ(log[2].argb, (c.drawn & 0xFF000000u) | 0x00FFFFFFu) << std::hex << c.element << " " << c.caller;
    }
}

TEST_F(DynamicInterfaceTest, ScaleGrowsAnElementAboutItsPivotAndLeavesTheCanvasAsItWas)
{
    ui.AddImage(bitmaps.Make(10, 10), 10, 20, White, 2.0f, 5.0f, 5.0f);
    ui.AddText(W(u"x"), font, 10, 20, White, TopLeft, 0.5f);
    ui.AddImage(bitmaps.Make(10, 10), 10, 20, White);
    log.clear();
    Canvas canvas(nullptr, nullptr);
    canvas.Translate(3, 4);
    ui.Draw(canvas, White, 100, 200);
    ASSERT_EQ(log.size(), 3u);
    // The centre (115, 225) stays; (110, 220) moves twice as far from it.
    EXPECT_EQ(log[0].screen, (PointF { 3 + 105, 4 + 215 }));
    // Without a pivot the position itself is the centre.
    EXPECT_EQ(log[1].screen, (PointF { 3 + 110, 4 + 220 }));
    EXPECT_EQ(log[2].screen, (PointF { 3 + 110, 4 + 220 }));
    EXPECT_FALSE(canvas.GetTransform().hasMatrix);
    EXPECT_EQ(canvas.GetTransform().translationX, 3);
    EXPECT_EQ(canvas.GetTransform().translationY, 4);
}

TEST_F(DynamicInterfaceTest, DebugOutlinesFrameImagesAndTextRectangles)
{
    ui.AddImage(bitmaps.Make(30, 20), 1, 2, White);
    ui.AddTextInRect(W(u"in"), font, RectF { 3, 4, 50, 20 }, White, TopLeft);
    ui.AddLabel(W(u"label"), W(u"Beige"), font, RectF { 5, 6, 60, 24 }, White, TopLeft, 0.0f);
    ui.AddStyledText(W(u"point"), W(u"Beige"), font, 7, 8, White, TopLeft);
    ui.AddText(W(u"plain"), font, 9, 10, White, TopLeft);

    Draw(White, 10, 20);
    EXPECT_EQ(Kinds(log), (std::vector<std::string> { "image", "text in", "text label", "text point", "text plain" }));

    UIServices::Get().widgetDebugDraw = true;
    Draw(White, 10, 20);
    // Images and plain rectangle texts are framed after they are drawn, labels before.
    EXPECT_EQ(Kinds(log), (std::vector<std::string> { "image", "outline", "text in", "outline", "outline",
                                                     "text label", "text point", "text plain" }));
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[1].rect, (RectF { 11, 22, 30, 20 }));
    EXPECT_EQ(log[1].argb, 0xFFFF00FFu);
    EXPECT_EQ(log[3].rect, (RectF { 13, 24, 50, 20 }));
    EXPECT_EQ(log[3].argb, 0xFFFFFFFFu);
    EXPECT_EQ(log[4].rect, (RectF { 15, 26, 60, 24 }));
    EXPECT_EQ(log[4].argb, 0xFFFFFFFFu);
}

TEST_F(DynamicInterfaceTest, TextsWithoutFontOrCharactersDrawNothing)
{
    ui.AddText(W(u"no font"), nullptr, 0, 0, White, TopLeft);
    ui.AddText(W(u""), font, 0, 0, White, TopLeft);
    ui.AddTextInRect(W(u"no font"), nullptr, RectF { 0, 0, 50, 20 }, White, TopLeft);
    ui.AddLabel(W(u""), W(u"Beige"), font, RectF { 0, 0, 50, 20 }, White, TopLeft, 0.0f);
    ui.AddStyledText(W(u"no font"), W(u"Beige"), nullptr, 0, 0, White, TopLeft);
    ui.AddTexture(nullptr, 0, 0, White);
    // A texture nobody shares cannot reach the renderer; the real canvas
    // path must pass over it quietly.
    Texture loose;
    DynamicInterface plain;
    plain.AddTexture(&loose, 0, 0, White);
    plain.AddImage(Image::Empty(), 0, 0, 10, 10, White);
    Canvas canvas(nullptr, nullptr);
    plain.Draw(canvas, White, 0, 0);
    Draw();
    EXPECT_TRUE(log.empty());
}

TEST_F(DynamicInterfaceTest, BoundsCoverPositionsImagesAndTextBoxesAtLeastOneLineHigh)
{
    struct Case {
        const char* what;
        std::function<void(DynamicInterface&)> fill;
        RectF bounds;
        PointI size;
    };
    const Image picture = bitmaps.Make(30, 20);
    const Case cases[] = {
        { "empty", [](DynamicInterface&) {}, { 0, 0, 0, 0 }, { 0, 0 } },
        { "one point text", [&](DynamicInterface& d) { d.AddText(W(u"abc"), font, -5, 3, White, TopLeft); },
          { -5, 3, 0, 0 }, { 0, 0 } },
        { "scaled image", [&](DynamicInterface& d) { d.AddImage(picture, 10, 5, White, 2.0f); },
          { 10, 5, 60, 40 }, { 60, 40 } },
        { "texture and image", [&](DynamicInterface& d) {
              d.AddTexture(nullptr, -10, -10, White);
              d.AddImage(picture, 0, 0, 10.5f, 10.5f, White);
          },
          { -10, -10, 20.5f, 20.5f }, { 20, 20 } },
        { "flat text box is one line high",
          [&](DynamicInterface& d) { d.AddTextInRect(W(u"a"), font, RectF { 0, 0, 50, 5 }, White, TopLeft); },
          { 0, 0, 50, 12 }, { 50, 12 } },
        { "scaled text box, height truncated",
          [&](DynamicInterface& d) {
              d.AddTextInRect(W(u"a"), font, RectF { 0, 0, 50, 5 }, White, TopLeft, 1.125f);
          },
          { 0, 0, 56.25f, 13 }, { 56, 13 } }, // 12 * 1.125 = 13.5
        { "label taller than a line",
          [&](DynamicInterface& d) {
              d.AddLabel(W(u"a"), W(u"Beige"), font, RectF { 4, 4, 40, 30.7f }, White, TopLeft, 0.0f);
          },
          { 4, 4, 40, 30 }, { 40, 30 } },
        { "styled point text", [&](DynamicInterface& d) { d.AddStyledText(W(u"a"), W(u"Beige"), font, 2, 2, White, 1); },
          { 2, 2, 0, 12 }, { 0, 12 } },
        { "text box without font",
          [&](DynamicInterface& d) { d.AddTextInRect(W(u"a"), nullptr, RectF { 0, 0, 20, 0 }, White, TopLeft); },
          { 0, 0, 20, 0 }, { 20, 0 } },
    };
    for (const Case& c : cases) {
        DynamicInterface d;
        c.fill(d);
        EXPECT_EQ(d.GetBounds(), c.bounds) << c.what;
        EXPECT_EQ(d.GetSize(), c.size) << c.what;
    }
}

TEST_F(DynamicInterfaceTest, CenteringMovesEverythingToEvenWholeCoordinates)
{
    // Offsets 35.5 and 10.5 truncate to 35 and 10; odd 35 becomes 34.
    ui.AddImage(bitmaps.Make(30, 20), 0, 0, White);
    ui.CenterIn(RectF { 0, 0, 101, 41 });
    EXPECT_EQ(ui.GetElements()[0].x, 34);
    EXPECT_EQ(ui.GetElements()[0].y, 10);

    // Toward zero on the negative side too: the centre (5, 1) goes to
    // (-16.5, -16.5): -21.5 -> -21 -> -20 and -17.5 -> -17 -> -16.
    ui.Clear();
    ui.AddImage(bitmaps.Make(10, 2), 0, 0, White);
    ui.CenterIn(RectF { -20, -20, 7, 7 });
    EXPECT_EQ(ui.GetElements()[0].x, -20);
    EXPECT_EQ(ui.GetElements()[0].y, -16);
}

TEST_F(DynamicInterfaceTest, CenteringCarriesTextRectanglesAlong)
{
    // Bounds {0, 0, 40, 20}: centred in (0, 0, 100, 60) everything moves by (30, 20).
    ui.AddLabel(W(u"label"), W(u"Beige"), font, RectF { 0, 0, 40, 20 }, White, TopLeft, 0.0f);
    ui.AddTextInRect(W(u"in"), font, RectF { 10, 4, 20, 12 }, White, TopLeft);
    ui.AddText(W(u"at"), font, 3, 5, White, TopLeft);
    ui.CenterIn(RectF { 0, 0, 100, 60 });
    const auto& elements = ui.GetElements();
    EXPECT_EQ(std::get<DynamicInterface::StyledTextPayload>(elements[0].payload).rect, (RectF { 30, 20, 40, 20 }));
    EXPECT_EQ(std::get<DynamicInterface::TextInRectPayload>(elements[1].payload).rect, (RectF { 40, 24, 20, 12 }));
    // 33 and 25 are odd: one step toward zero.
    EXPECT_EQ(elements[2].x, 32);
    EXPECT_EQ(elements[2].y, 24);
    Draw();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Corner(), (PointF { 30, 20 }));
    EXPECT_EQ(log[1].Corner(), (PointF { 40, 24 }));
    EXPECT_EQ(log[2].Corner(), (PointF { 32, 24 }));

    DynamicInterface empty;
    empty.CenterIn(RectF { 0, 0, 100, 60 });
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(DynamicInterfaceTest, ClearReleasesFontsAndImagesAndCopiesStandAlone)
{
    auto shared = Testing::MakeMonospaceFont();
    const Image picture = bitmaps.Make(8, 8);
    const long imageRefs = picture.GetBitmapRef().use_count();
    DynamicInterface d;
    d.AddText(W(u"a"), shared, 0, 0, White, TopLeft);
    d.AddLabel(W(u"b"), W(u"Beige"), shared, RectF { 0, 0, 10, 10 }, White, TopLeft, 0.0f);
    d.AddImage(picture, 0, 0, White);
    EXPECT_EQ(shared.use_count(), 3);

    DynamicInterface copy = d;
    EXPECT_EQ(shared.use_count(), 5);
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(shared.use_count(), 3);
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(std::get<DynamicInterface::TextPayload>(copy.GetElements()[0].payload).text, W(u"a"));

    copy.Clear();
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(picture.GetBitmapRef().use_count(), imageRefs);
}
