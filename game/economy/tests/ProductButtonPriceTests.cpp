#include "engine/render/Canvas.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/ui/UIButton.h"
#include "game/economy/ProductButtonPrice.h"
#include "game/economy/tests/ProductLineTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::ProductPictures;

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

// Every font of the family draws through a recording renderer; characters are
// 6 wide, lines 12 high. The default font has the style "Default"; the line
// font of product amounts is the same family.
class ButtonProductPrice : public testing::Test {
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
        Resources::SharedBundle::Get().fontSize18 = fonts["Default"];
        gem = ProductPictures::Register("PriceTestGem", "Gem");
        chest = ProductPictures::Register("PriceTestChest", "Chest");
        wood = ProductPictures::Register("PriceTestWood", "Wood");
        ProductImages::SetSmallImage(gem, pictures.Make(26, 20));
        ProductImages::SetImage(gem, pictures.Make(120, 120));
        ProductImages::SetImage(chest, pictures.Make(90, 60));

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
    ProductPictures pictures;
    ProductType gem;
    ProductType chest;
    ProductType wood;
    RecordingButton button;

private:
    std::shared_ptr<FontFamily> m_family;
};

}

TEST_F(ButtonProductPrice, CaptionIconAndAmountSitSideBySideAroundTheCentre)
{
    button.SetPrice(ProductButtonPrice::For(Product(gem, 150)));
    Draw();
    // Caption 18 wide, price line 26 + 4 + 18 = 48: x0 = trunc((200 - 18 - 48 - 5) / 2) = 64;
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

TEST_F(ButtonProductPrice, AmountStyleFollowsTheButtonFontOrWarns)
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
    button.SetPrice(ProductButtonPrice::For(Product(gem, 5)));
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

TEST_F(ButtonProductPrice, AnyTypeOrAmountIsShownAndTheMainImageStandsInForTheIcon)
{
    struct Case {
        const char* what;
        Product price;
        float iconX;  // NAN: no icon
        float iconSourceWidth;
        std::u16string amount;
    };
    const Case cases[] = {
        // Price line 26 + 4 + 6 = 36: x0 = trunc((200 - 18 - 36 - 5) / 2) = 70.
        { "amount 0 of a real type", Product(gem, 0), 70 + 23, 26, u"0" },
        // No small icon: the measure writes the name, "Chest (x2)" = 60, x0 = 58.
        { "main image when there is no small one", Product(chest, 2), 58 + 23, 90, u"2" },
        // No picture at all: "Wood (x7)" = 54, x0 = 61.
        { "no picture", Product(wood, 7), NAN, 0, u"7" },
        // None has neither picture nor name: " (x3)" = 30, x0 = 73.
        { "type None with an amount", Product(ProductType(), 3), NAN, 0, u"3" },
    };
    for (const Case& c : cases) {
        button.SetPrice(ProductButtonPrice::For(c.price));
        Draw();
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[1].text, c.amount) << c.what;
        if (std::isnan(c.iconX)) {
            EXPECT_TRUE(button.images.empty()) << c.what;
            EXPECT_EQ(texts[1].x, texts[0].x + 18 + 5 + 30) << c.what;
            continue;
        }
        ASSERT_EQ(button.images.size(), 1u) << c.what;
        EXPECT_EQ(button.images[0].rect, (RectF { c.iconX, 7, 26, 26 })) << c.what;
        EXPECT_EQ(button.images[0].sourceWidth, c.iconSourceWidth) << c.what;
        EXPECT_EQ(texts[0].x, c.iconX - 23) << c.what;
        EXPECT_EQ(texts[1].x, c.iconX + 30) << c.what;
    }
}

TEST_F(ButtonProductPrice, WithoutAPriceTheCaptionFillsTheButtonAsBefore)
{
    button.textAlignment = TEXT_ALIGN_HCENTER;
    Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Buy");
    EXPECT_EQ(texts[0].x, 91);  // centred in the 200 wide button
    EXPECT_TRUE(button.images.empty());
    const std::vector<TextPaint> before = texts;

    button.SetPrice(ProductButtonPrice::For(Product(gem, 1)));
    button.SetPrice(ProductButtonPrice::For(Product()));  // the empty product is no price
    EXPECT_EQ(button.GetPrice(), nullptr);
    Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, before[0].x);
    EXPECT_EQ(texts[0].y, before[0].y);
    EXPECT_TRUE(button.images.empty());
}

TEST_F(ButtonProductPrice, TextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon)
{
    UIWidget parent;
    parent.SetAlpha(0.5f);
    parent.AddChild(&button);
    button.SetPrice(ProductButtonPrice::For(Product(gem, 150)));
    Draw();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].alpha, 127);
    EXPECT_EQ(texts[1].alpha, 127);
    parent.RemoveChild(&button);

    // No caption font: no caption width, top 0, no amount; the line font still measures.
    Font::SetDefault(nullptr);
    Draw();
    EXPECT_TRUE(texts.empty());
    ASSERT_EQ(button.images.size(), 1u);
    EXPECT_EQ(button.images[0].rect, (RectF { 73 + 5, 7, 26, 26 }));  // x0 = trunc((200 - 48 - 5) / 2)
}
