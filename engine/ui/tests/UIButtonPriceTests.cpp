#include "engine/render/Canvas.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/resources/tests/MonospaceFontFamily.h"
#include "engine/resources/tests/SizedBitmaps.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonPrice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

// What reached the screen, in the button's own coordinates: each text run
// with the style of the font that drew it, and each image rectangle.
struct TextPaint {
    std::string style;
    std::u16string text;
    float x;
    float y;
    int alpha;
};

struct ImagePaint {
    RectF rect;
    float sourceWidth;
};

class RecordingRenderer : public FontTextRenderer {
public:
    RecordingRenderer(std::string style, std::vector<TextPaint>& sink) : m_style(std::move(style)), m_sink(sink) {}
    void Draw(const Array<TextRun>& runs, Canvas&, Color color) override
    {
        for (const TextRun& run : runs)
            m_sink.push_back({ m_style, std::u16string(run.text, static_cast<size_t>(run.count)), run.x, run.y, color.a });
    }

private:
    std::string m_style;
    std::vector<TextPaint>& m_sink;
};

class RecordingButton : public UIButton {
public:
    std::vector<ImagePaint> images;

protected:
    void PaintImage(Canvas&, const Image& image, const RectF& rect, uint32_t) override
    {
        images.push_back({ rect, image.GetFullWidth() });
    }
};

// A price that says what it is told to.
class FixedPrice : public UIButtonPrice {
public:
    FixedPrice(float width, Image icon, std::u16string amount)
        : m_width(width), m_icon(std::move(icon)), m_amount(std::move(amount))
    {
    }

    float MeasureWidth() const override { return m_width; }
    Image GetIcon() const override { return m_icon; }
    StringT<char16_t> GetAmountText() const override { return StringT<char16_t>(m_amount.c_str()); }

private:
    float m_width;
    Image m_icon;
    std::u16string m_amount;
};

// Every font of the family draws through a recording renderer; characters are
// 6 wide, lines 12 high. The default font has the style "Default".
class ButtonPrice : public testing::Test {
protected:
    void SetUp() override
    {
        m_family = Testing::MakeMonospaceFamily();
        for (const char* style : { "Default", "Beige", "RedBrightShadow" }) {
            std::shared_ptr<Font> font = m_family->GetFont(StringT<char>(style), 10);
            font->SetRenderer(std::make_unique<RecordingRenderer>(style, texts));
            fonts[style] = font;
        }
        Font::SetDefault(fonts["Default"].get());
        icon = bitmaps.Make(26, 20);

        button.SetSize(200, 40);
        button.useLocalizationId = false;
        button.SetCaptionText(StringT<char16_t>(u"Buy"));
    }
    void TearDown() override { Font::SetDefault(nullptr); }

    void Draw()
    {
        texts.clear();
        button.images.clear();
        Canvas canvas(nullptr, nullptr);
        button.Draw(canvas);
    }

    std::vector<TextPaint> texts;
    // Held so the button's requests get these same fonts back.
    std::map<std::string, std::shared_ptr<Font>> fonts;
    Testing::SizedBitmaps bitmaps;
    Image icon;
    RecordingButton button;

private:
    std::shared_ptr<FontFamily> m_family;
};

}

TEST_F(ButtonPrice, CaptionIconAndAmountSitSideBySideAroundTheCentre)
{
    button.SetPrice(std::make_unique<FixedPrice>(48.0f, icon, u"150"));
    Draw();
    // Caption 18 wide, price 48: x0 = trunc((200 - 18 - 48 - 5) / 2) = 64;
    // text top trunc((40 - 12) / 2) = 14.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"Buy");
    EXPECT_EQ(texts[0].x, 64);
    EXPECT_EQ(texts[0].y, 14);
    EXPECT_EQ(texts[0].alpha, 255);
    ASSERT_EQ(button.images.size(), 1u);
    EXPECT_EQ(button.images[0].rect, (RectF { 64 + 18 + 5, 7, 26, 26 }));
    EXPECT_EQ(button.images[0].sourceWidth, 26);
    EXPECT_EQ(texts[1].text, u"150");
    EXPECT_EQ(texts[1].x, 64 + 18 + 5 + 30);
    EXPECT_EQ(texts[1].y, 14);
    EXPECT_EQ(texts[1].style, "Default");
}

TEST_F(ButtonPrice, AmountStyleFollowsTheButtonFontOrWarns)
{
    struct Case {
        const char* buttonStyle;  // null: the default font
        bool notAffordable;
        const char* amountStyle;
    };
    const Case cases[] = {
        { nullptr, false, "Default" },
        { "Beige", false, "Beige" },
        { "Beige", true, "RedBrightShadow" },
        { nullptr, true, "RedBrightShadow" },
    };
    button.SetPrice(std::make_unique<FixedPrice>(36.0f, icon, u"5"));
    for (const Case& c : cases) {
        button.SetFont(c.buttonStyle ? fonts[c.buttonStyle] : nullptr);
        button.priceNotAffordable = c.notAffordable;
        Draw();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].style, c.buttonStyle ? c.buttonStyle : "Default");
        EXPECT_EQ(texts[1].text, u"5");
        EXPECT_EQ(texts[1].style, c.amountStyle) << (c.buttonStyle ? c.buttonStyle : "default") << c.notAffordable;
    }
}

TEST_F(ButtonPrice, ThePricesWidthCentresTheLineAndAnEmptyIconDrawsNothing)
{
    struct Case {
        const char* what;
        float width;
        bool withIcon;
        float x0;
    };
    const Case cases[] = {
        { "narrow", 36, true, 70 },     // trunc((200 - 18 - 36 - 5) / 2)
        { "wide", 60, true, 58 },       // trunc((200 - 18 - 60 - 5) / 2)
        { "no icon", 54, false, 61 },   // trunc((200 - 18 - 54 - 5) / 2)
        { "odd", 30.5f, false, 73 },    // trunc(73.25)
    };
    for (const Case& c : cases) {
        button.SetPrice(std::make_unique<FixedPrice>(c.width, c.withIcon ? icon : Image(), u"7"));
        Draw();
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[0].x, c.x0) << c.what;
        EXPECT_EQ(texts[1].text, u"7") << c.what;
        EXPECT_EQ(texts[1].x, c.x0 + 18 + 5 + 30) << c.what;
        if (!c.withIcon) {
            EXPECT_TRUE(button.images.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(button.images.size(), 1u) << c.what;
        EXPECT_EQ(button.images[0].rect, (RectF { c.x0 + 23, 7, 26, 26 })) << c.what;
    }
}

TEST_F(ButtonPrice, WithoutAPriceTheCaptionFillsTheButtonAsBefore)
{
    button.textAlignment = TEXT_ALIGN_HCENTER;
    Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Buy");
    EXPECT_EQ(texts[0].x, 91);  // centred in the 200 wide button
    EXPECT_TRUE(button.images.empty());
    const std::vector<TextPaint> before = texts;

    auto price = std::make_unique<FixedPrice>(36.0f, icon, u"1");
    const UIButtonPrice* given = price.get();
    button.SetPrice(std::move(price));
    EXPECT_EQ(button.GetPrice(), given);
    button.SetPrice(nullptr);
    EXPECT_EQ(button.GetPrice(), nullptr);
    Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, before[0].x);
    EXPECT_EQ(texts[0].y, before[0].y);
    EXPECT_TRUE(button.images.empty());
}

TEST_F(ButtonPrice, TextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon)
{
    UIWidget parent;
    parent.SetAlpha(0.5f);
    parent.AddChild(&button);
    button.SetPrice(std::make_unique<FixedPrice>(48.0f, icon, u"150"));
    Draw();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].alpha, 127);
    EXPECT_EQ(texts[1].alpha, 127);
    parent.RemoveChild(&button);

    // No caption font: no caption width, top 0, no amount; the price still measures.
    Font::SetDefault(nullptr);
    Draw();
    EXPECT_TRUE(texts.empty());
    ASSERT_EQ(button.images.size(), 1u);
    EXPECT_EQ(button.images[0].rect, (RectF { 73 + 5, 7, 26, 26 }));  // x0 = trunc((200 - 48 - 5) / 2)
}
