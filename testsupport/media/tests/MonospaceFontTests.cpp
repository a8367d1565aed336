// The fixed-metric font against the real font family and layout code.

#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "testsupport/media/MonospaceFontFamily.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;
using Kest::Testing::MonospaceFont;

TEST(MonospaceFont, TextsMeasureTheAdvanceTimesTheirLength)
{
    const std::shared_ptr<Font> font = Testing::MakeMonospaceFont();
    const std::u16string cases[] = {
        u"A",
        u"Harbour planks, 42!",
        u" ~",
        MonospaceFont::NonAsciiLetters,
        u"caf\u00E9 \u0416",
        std::u16string(u"a") + MonospaceFont::NoBreakSpace + u"b",
    };
    for (const std::u16string& text : cases) {
        EXPECT_EQ(font->MeasureTextWidth(text.data(), static_cast<int32_t>(text.size())),
                  MonospaceFont::Advance * static_cast<float>(text.size()))
            << text.size();
    }
    EXPECT_EQ(font->GetLineHeight(), MonospaceFont::LineHeight);
    EXPECT_EQ(font->GetMetrics().size, static_cast<float>(MonospaceFont::Size));
}

TEST(MonospaceFont, HasTheCharactersTheFamilyMakesItself)
{
    const std::shared_ptr<Font> font = Testing::MakeMonospaceFont();
    struct Case {
        char16_t code;
        float advance;
    };
    const Case cases[] = {
        { MonospaceFont::NoBreakSpace, 6.0f },  // a copy of the space
        { MonospaceFont::ZeroWidthSpace, 0.0f },
        { MonospaceFont::Empty, 0.0f },
        { MonospaceFont::Bar, 6.0f },           // a copy of '|'
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(font->HasGlyph(c.code)) << std::hex << static_cast<int>(c.code);
        EXPECT_EQ(font->GetAdvance(c.code), c.advance) << std::hex << static_cast<int>(c.code);
    }
}

TEST(MonospaceFont, RefusesTheNamedMissingCharacter)
{
    const std::shared_ptr<Font> font = Testing::MakeMonospaceFont();
    EXPECT_EQ(font->FindGlyph(MonospaceFont::Missing), nullptr);
    EXPECT_FALSE(font->HasGlyph(MonospaceFont::Missing));
    EXPECT_EQ(font->GetGlyphTable()->Find(MonospaceFont::Missing), nullptr);
    // Layout falls back to the advance of 'A'.
    EXPECT_EQ(font->GetAdvance(MonospaceFont::Missing), 6.0f);
    for (const char16_t* letter = MonospaceFont::NonAsciiLetters; *letter; ++letter)
        EXPECT_TRUE(font->HasGlyph(*letter)) << std::hex << static_cast<int>(*letter);
}

TEST(MonospaceFont, OffersThreeNamedStyles)
{
    const std::shared_ptr<FontFamily> family = Testing::MakeMonospaceFamily();
    EXPECT_EQ(std::string(family->GetName().c_str()), "Fonts/Mono");
    for (const char* name : { "Default", "Beige", "RedBrightShadow" }) {
        const std::shared_ptr<Font> font = family->GetFont(StringT<char>(name), MonospaceFont::Size);
        EXPECT_EQ(std::string(font->GetStyleName().c_str()), name);
        EXPECT_EQ(font->MeasureTextWidth(u"abc", 3), 18.0f);
    }
}
