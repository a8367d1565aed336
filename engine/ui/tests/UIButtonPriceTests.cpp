#include "engine/resources/Image.h"
#include "engine/resources/tests/SizedBitmaps.h"
#include "engine/ui/UIButtonPrice.h"
#include "engine/ui/tests/PricedButtonTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;

namespace {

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

// The priced button with an icon 26 wide to give the prices.
class ButtonPrice : public Testing::PricedButtonTest {
protected:
    void SetUp() override
    {
        PricedButtonTest::SetUp();
        icon = bitmaps.Make(26, 20);
    }

    Testing::SizedBitmaps bitmaps;
    Image icon;
};

}

TEST_F(ButtonPrice, CaptionIconAndAmountSitSideBySideAroundTheCentre)
{
    ExpectCaptionIconAndAmountSideBySideAroundTheCentre(std::make_unique<FixedPrice>(48.0f, icon, u"150"));
}

TEST_F(ButtonPrice, AmountStyleFollowsTheButtonFontOrWarns)
{
    ExpectAmountStyleFollowsTheButtonFontOrWarns(std::make_unique<FixedPrice>(36.0f, icon, u"5"));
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
    ExpectWithoutAPriceTheCaptionFillsTheButtonAsBefore([this] {
        auto price = std::make_unique<FixedPrice>(36.0f, icon, u"1");
        const UIButtonPrice* given = price.get();
        button.SetPrice(std::move(price));
        EXPECT_EQ(button.GetPrice(), given);
        button.SetPrice(nullptr);
    });
}

TEST_F(ButtonPrice, TextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon)
{
    ExpectTextsFadeWithTheButtonAndAMissingFontLeavesOnlyTheIcon(std::make_unique<FixedPrice>(48.0f, icon, u"150"));
}
