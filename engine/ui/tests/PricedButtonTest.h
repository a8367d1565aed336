#pragma once

#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/resources/Image.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonPrice.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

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

// A 200 by 40 button captioned "Buy", for the prices a button shows. Every
// font of the family draws through a recording renderer; characters are 6
// wide, lines 12 high. The default font has the style "Default".
//
// The checks below hold for any kind of price given to them as described, so
// each kind is checked by the same rules of the button.
class PricedButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_family = MakeMonospaceFamily();
        for (const char* style : { "Default", "Beige", "RedBrightShadow" }) {
            std::shared_ptr<Font> font = m_family->GetFont(StringT<char>(style), 10);
            font->SetRenderer(std::make_unique<RecordingRenderer>(style, texts));
            fonts[style] = font;
        }
        Font::SetDefault(fonts["Default"].get());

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

    // price: 48 wide, with a 26 wide icon, reading "150".
    void ExpectCaptionIconAndAmountSideBySideAroundTheCentre(std::unique_ptr<UIButtonPrice> price)
    {
        button.SetPrice(std::move(price));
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

    // price: reading "5".
    void ExpectAmountStyleFollowsTheButtonFontOrWarns(std::unique_ptr<UIButtonPrice> price)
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
        button.SetPrice(std::move(price));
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

    // setAndRemovePrice: gives the button a price and takes it away again.
    void ExpectWithoutAPriceTheCaptionFillsTheButtonAsBefore(const std::function<void()>& setAndRemovePrice)
    {
        button.textAlignment = TEXT_ALIGN_HCENTER;
        Draw();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, u"Buy");
        EXPECT_EQ(texts[0].x, 91);  // centred in the 200 wide button
        EXPECT_TRUE(button.images.empty());
        const std::vector<TextPaint> before = texts;

        setAndRemovePrice();
        EXPECT_EQ(button.GetPrice(), nullptr);
        Draw();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x, before[0].x);
        EXPECT_EQ(texts[0].y, before[0].y);
        EXPECT_TRUE(button.images.empty());
    }

    // price: as for ExpectCaptionIconAndAmountSideBySideAroundTheCentre, and
    // still 48 wide without a default font.
    void ExpectTextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon(std::unique_ptr<UIButtonPrice> price)
    {
        UIWidget parent;
        parent.SetAlpha(0.5f);
        parent.AddChild(&button);
        button.SetPrice(std::move(price));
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

    std::vector<TextPaint> texts;
    // Held so the button's requests get these same fonts back.
    std::map<std::string, std::shared_ptr<Font>> fonts;
    RecordingButton button;

private:
    std::shared_ptr<FontFamily> m_family;
};

}
