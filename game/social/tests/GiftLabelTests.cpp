#include "game/social/GiftLabel.h"

#include "engine/core/ComponentContainer.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/io/MemoryStream.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/DynamicInterface.h"
#include "game/app/MyGameApp.h"
#include "game/app/Product.h"
#include "game/level/ProductImages.h"
#include "testsupport/TempDir.h"
#include "testsupport/media/MonospaceFontFamily.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::MonospaceFont;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

using Styled = DynamicInterface::StyledTextPayload;
using Picture = DynamicInterface::ImagePayload;

// A button face and a product icon drawn by ImageMagick, a registered gem
// with that icon, a registered-nothing feather, and the fixed-metric font as
// the default: 6 pixels a character, size 10, so a line is 12 high.
class GiftLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = Testing::MakeMonospaceFont();
        Font::SetDefault(m_font.get());
        m_face = LoadPng("face.png", "-size 120x40 xc:orange");
        m_icon = LoadPng("gem.png", "-size 20x16 xc:blue");
        ProductImages::SetSmallImage(gem, Image::FromBitmap(m_icon.get()));
    }

    void TearDown() override
    {
        ProductImages::Clear();
        Font::SetDefault(nullptr);
    }

    std::unique_ptr<Bitmap> LoadPng(const std::string& name, const std::string& arguments)
    {
        const std::string path = m_dir / name;
        EXPECT_EQ(RunCommand("convert " + arguments + " PNG32:'" + path + "'"), 0);
        const std::string bytes = TempDir::ReadFile(path);
        MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        ImageInfo info;
        EXPECT_TRUE(ReadPngInfo(stream, &info)) << name;
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->SetInfo(info);
        return bitmap;
    }

    // A button over the face image with the given content rectangle.
    std::unique_ptr<Button> MakeButton(const RectF& content)
    {
        auto button = std::make_unique<Button>(7);
        button->SetAllStateImages(Image::FromBitmap(m_face.get()));
        button->SetContentRect(content);
        return button;
    }

    const ProductType gem { ProductType::IdOfName("GiftLabelGem") };
    const ProductType feather { ProductType::IdOfName("GiftLabelFeather") };

    TempDir m_dir;
    std::shared_ptr<Font> m_font;
    std::unique_ptr<Bitmap> m_face;
    std::unique_ptr<Bitmap> m_icon;
};

void ExpectText(const DynamicInterface::Element& element, const std::u16string& text, float x, float y, float width,
                float scale, const Font& font)
{
    const Styled* styled = std::get_if<Styled>(&element.payload);
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(std::u16string(styled->text.c_str(), static_cast<size_t>(styled->text.Size())), text);
    EXPECT_EQ(std::u16string(styled->styleName.c_str(), static_cast<size_t>(styled->styleName.Size())),
              u"BeigeShadow");
    ASSERT_TRUE(styled->baseFont);
    EXPECT_EQ(styled->baseFont->GetFamily(), font.GetFamily());
    EXPECT_EQ(styled->baseFont->GetMetrics().size, font.GetMetrics().size);
    EXPECT_EQ(element.x, x);
    EXPECT_EQ(element.y, y);
    EXPECT_EQ(styled->rect.x, x);
    EXPECT_EQ(styled->rect.y, y);
    EXPECT_EQ(styled->rect.height, 12.0f);
    EXPECT_FLOAT_EQ(element.scale, scale);
    // Shrunk about its left end on the centre line, to the Part's width.
    EXPECT_EQ(element.pivotX, 0.0f);
    EXPECT_EQ(element.pivotY, 6.0f);
    EXPECT_NEAR(styled->rect.width * element.scale, width, 1e-3f);
}

}

// Caption "Send" is 24 wide, the amount "150" 18 and the icon 20 x 16: the
// line needs 62 plus a tenth of the content width (whole pixels) on each side.
TEST_F(GiftLabelTest, LineIsCentredOnEvenPixelsAndShrinksTextsWhenItDoesNotFit)
{
    struct Case {
        const char* what;
        RectF content;
        float scale;
        float captionX;
        float captionWidth; // drawn width, the caption's measured width + 2
        float iconX;
        float amountX;
        float amountWidth;
    };
    // Content y 5, height 31: the centre line is 20.5 rounded away from zero,
    // so texts start at 21 - 6 and the icon at 21 - 8.
    const Case cases[] = {
        { "fits", { 10, 5, 100, 31 }, 1.0f, 28, 26, 52, 72, 18 },
        { "fits, odd start made even toward zero", { -30, 5, 100, 31 }, 1.0f, -10, 26, 14, 34, 18 },
        { "just fits (62 + 2 x 7)", { 10, 5, 76, 31 }, 1.0f, 16, 26, 40, 60, 18 },
        // (75 - 20 - 14) / 42: the caption becomes 23, the amount 18 (17.57).
        { "one short", { 10, 5, 75, 31 }, 41.0f / 42.0f, 16, 25, 38, 58, 18 },
        // (50 - 20 - 10) / 42: 11.43 -> 11 and 8.57 -> 9.
        { "far too narrow", { 10, 5, 50, 31 }, 20.0f / 42.0f, 14, 13, 24, 44, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto button = MakeButton(c.content);
        LayoutGiftLabel(*button, StringT<char16_t>(u"Send"), Product(gem, 150));
        const auto& elements = button->GetDynamicInterface().GetElements();
        ASSERT_EQ(elements.size(), 3u);
        ExpectText(elements[0], u"Send", c.captionX, 15, c.captionWidth, c.scale, *m_font);

        const Picture* icon = std::get_if<Picture>(&elements[1].payload);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->image, ProductImages::GetSmallImage(gem));
        EXPECT_EQ(icon->width, 20.0f);
        EXPECT_EQ(icon->height, 16.0f);
        EXPECT_EQ(elements[1].x, c.iconX);
        EXPECT_EQ(elements[1].y, 13.0f);
        EXPECT_EQ(elements[1].color, 0xFFFFFFFFu);
        EXPECT_EQ(elements[1].scale, 1.0f); // the icon keeps its size
        EXPECT_EQ(elements[1].pivotX, 10.0f);
        EXPECT_EQ(elements[1].pivotY, 8.0f);

        ExpectText(elements[2], u"150", c.amountX, 15, c.amountWidth, c.scale, *m_font);
    }
}

TEST_F(GiftLabelTest, ProductWithoutAnIconGetsASpaceAndNoImage)
{
    auto button = MakeButton({ 10, 5, 100, 31 });
    LayoutGiftLabel(*button, StringT<char16_t>(u"Send"), Product(feather, 150));
    const auto& elements = button->GetDynamicInterface().GetElements();
    ASSERT_EQ(elements.size(), 2u);
    // "Send " is 30 and "150" 18: (100 - 48) / 2 + 10 = 36.
    ExpectText(elements[0], u"Send ", 36, 15, 32, 1.0f, *m_font);
    ExpectText(elements[1], u"150", 66, 15, 18, 1.0f, *m_font);
}

TEST_F(GiftLabelTest, SmallIconSwitchScalesTheIconAboutItsCentre)
{
    struct Case {
        const char* what;
        bool application;
        bool smallIcons;
        float scale;
    };
    const Case cases[] = {
        { "no application", false, false, 1.0f },
        { "switch off by default", true, false, 1.0f },
        { "switch on", true, true, 0.75f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::unique_ptr<MyGameApp> app;
            if (c.application) {
                app = std::make_unique<MyGameApp>();
                EXPECT_FALSE(app->GetSmallIcons());
                app->SetSmallIcons(c.smallIcons);
            }
            auto button = MakeButton({ 10, 5, 100, 31 });
            LayoutGiftLabel(*button, StringT<char16_t>(u"Send"), Product(gem, 150));
            const auto& elements = button->GetDynamicInterface().GetElements();
            ASSERT_EQ(elements.size(), 3u);
            EXPECT_EQ(elements[1].scale, c.scale);
            EXPECT_EQ(elements[1].pivotX, 10.0f);
            EXPECT_EQ(elements[1].pivotY, 8.0f);
            // Texts and positions do not depend on the switch.
            EXPECT_EQ(elements[1].x, 52.0f);
            EXPECT_EQ(elements[2].x, 72.0f);
        }
        ComponentContainer<Object>::Instance().Clear();
    }
}

TEST_F(GiftLabelTest, NothingIsAddedWithoutADefaultFont)
{
    Font::SetDefault(nullptr);
    auto button = MakeButton({ 10, 5, 100, 31 });
    LayoutGiftLabel(*button, StringT<char16_t>(u"Send"), Product(gem, 150));
    EXPECT_TRUE(button->GetDynamicInterface().IsEmpty());
}
