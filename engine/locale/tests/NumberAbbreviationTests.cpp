#include "engine/locale/Localization.h"
#include "engine/locale/NumberAbbreviation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace Kest;

namespace {

StringT<char16_t> W(const char16_t* text) { return StringT<char16_t>(text); }

class NumberAbbreviation : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const struct {
            const char* key;
            const char16_t* text;
        } templates[] = {
            { "Dialog_HUD_Thousand", u"<amount>K" },
            { "Dialog_HUD_Million", u"<amount> Mio." },
            { "Dialog_HUD_Billion", u"<amount>B" },
            { "Dialog_HUD_Trillion", u"<amount>T" },
            { "Dialog_HUD_Quadrillion", u"<amount>Qa" },
            { "Dialog_HUD_Quintillion", u"<amount>Qi (<amount>)" },
            { "Test.Abbrev.Hundreds", u"<amount>h" },
        };
        for (const auto& t : templates)
            Localization::AddString(StringT<char>(t.key), W(t.text));
    }
};

}

TEST_F(NumberAbbreviation, HudAmountsCutTheirFractionAndDropTrailingZeros)
{
    struct Case {
        uint64_t value;
        int32_t kept;
        int32_t fraction;
        const char16_t* expected;
    };
    const Case cases[] = {
        { 0, 3, 1, u"0" },
        { 999, 3, 1, u"999" },
        { 1000, 3, 1, u"1K" },
        { 1099, 3, 1, u"1K" },           // cut, not rounded
        { 1999, 3, 1, u"1.9K" },
        { 12345, 3, 1, u"12.3K" },
        { 123456, 3, 1, u"123.4K" },
        { 1234567, 3, 1, u"1.2 Mio." },
        { 1234567, 3, 2, u"1.23 Mio." },
        { 1200567, 3, 3, u"1.2 Mio." },  // "200" loses its zeros
        { 1234567, 3, 9, u"1.234567 Mio." },  // never more than the cut digits
        { 1234567, 4, 1, u"1234.5K" },
        { 1234567, 7, 1, u"1234567" },
        { std::numeric_limits<uint64_t>::max(), 3, 1, u"18.4Qi (18.4)" },
        { 1000, 2, 1, u"1000" },         // fewer kept digits than a group: plain
        { 12345, 0, 1, u"12345" },
        { 12345, 3, 0, u"12345" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatHudAmount(c.value, c.kept, c.fraction), W(c.expected)) << c.value << " " << c.kept << " " << c.fraction;
}

TEST_F(NumberAbbreviation, TheLastKeyTakesEverythingAboveIt)
{
    const std::vector<StringT<char>> keys { StringT<char>("Dialog_HUD_Thousand"), StringT<char>("Dialog_HUD_Million") };
    EXPECT_EQ(FormatAbbreviated(1234567890ull, keys, 3, 1, 3), W(u"1234.5 Mio."));
    const std::vector<StringT<char>> hundreds { StringT<char>("Test.Abbrev.Hundreds") };
    EXPECT_EQ(FormatAbbreviated(4567, hundreds, 2, 1, 2), W(u"45.6h"));
    EXPECT_EQ(FormatAbbreviated(4567, hundreds, 2, 1, 0), W(u"4567"));
    EXPECT_EQ(FormatAbbreviated(4567, {}, 2, 1, 2), W(u"4567"));  // no template to show it in
    EXPECT_EQ(HudNumberAbbreviationKeys().size(), 6u);
    EXPECT_EQ(HudNumberAbbreviationKeys()[5], StringT<char>("Dialog_HUD_Quintillion"));
}
