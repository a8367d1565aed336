// The engine's line-break analysis against the line-break library it
// replaces: the same actions for every character of the basic plane in many
// contexts, for every short sequence of characters of different classes and
// for random longer ones, under English and Japanese rules.

#include "engine/resources/TextLayout.h"
#include "engine/text/StringT.h"

#include <gtest/gtest.h>
#include <linebreak.h>

#include <random>
#include <string>
#include <vector>

using Kest::AnalyzeLineBreaks;
using Kest::LineBreakAction;

namespace {

// One character of every break class of the library, the quotation marks the
// English rules give classes of their own, lone surrogates and a character
// outside the basic plane. Regional indicators and U+FFFF are left out: the
// library stops the process on them.
const std::vector<std::u16string>& Alphabet()
{
    static const std::vector<std::u16string> alphabet = {
        u"(", u"}", u")", u"\"", u"\u00A0", u"\u17D6", u"!", u"/", u",", u"$", u"%", u"0", u"#", u"a",
        u"\u05D0", u"\u231A", u"\u2024", u"-", u"\t", u"\u00B4", u"\u2014", u"\u200B", u"\u0300", u"\u2060",
        u"\uAC00", u"\uAC01", u"\u1100", u"\u1160", u"\u11A8", u"\u00A7", u"\u000B", u"\uFFFC", u"\u3041",
        u"\r", u"\n", u"\u0085", u"\u0E01", u" ", u"\uE000", u"\u2018", u"\u201D", u"\u00AB", u"\u3002",
        u"\uFF01", u"\u3042", u"\u00E9", std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
        u"\U00020000",
    };
    return alphabet;
}

// The index of the first action that differs from the library's, or -1.
int FirstDifference(const std::u16string& text)
{
    std::vector<char> ours(text.size(), 9);
    std::vector<char> library(text.size(), 9);
    AnalyzeLineBreaks(text.data(), static_cast<int32_t>(text.size()), ours.data());
    set_linebreaks_utf16(reinterpret_cast<const utf16_t*>(text.data()), text.size(), Kest::GetLineBreakLanguageTag(),
                         library.data());
    for (size_t i = 0; i < text.size(); ++i) {
        if (ours[i] != library[i])
            return static_cast<int>(i);
    }
    return -1;
}

// A lone high surrogate as the whole text is the one text the library leaves
// unmarked.
bool LibraryLeavesUnmarked(const std::u16string& text)
{
    return text.size() == 1 && text[0] >= 0xD800 && text[0] <= 0xDBFF;
}

std::string Describe(const std::u16string& text)
{
    std::string units;
    for (char16_t unit : text)
        units += std::to_string(static_cast<unsigned>(unit)) + " ";
    return units;
}

class LineBreakRules : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        init_linebreak();
        Kest::SetTextLanguageCode(GetParam());
    }
    void TearDown() override { Kest::SetTextLanguageCode("en"); }
};

}

TEST_P(LineBreakRules, EveryBasicPlaneCharacterBetweenEveryClass)
{
    for (const std::u16string& context : Alphabet()) {
        // context c context c ... over the whole plane in one text.
        std::u16string text;
        for (uint32_t code = 0; code < 0x10000; ++code) {
            if (code == 0xFFFF)
                continue;
            text += context;
            text += static_cast<char16_t>(code);
        }
        text += context;
        const int difference = FirstDifference(text);
        EXPECT_EQ(difference, -1) << "context " << Describe(context) << "near unit "
                                  << (difference >= 0 ? static_cast<unsigned>(text[static_cast<size_t>(difference)]) : 0u);
    }
}

TEST_P(LineBreakRules, EverySequenceOfUpToThreeCharacters)
{
    const std::vector<std::u16string>& alphabet = Alphabet();
    const size_t n = alphabet.size();
    int failures = 0;
    for (size_t length = 1; length <= 3; ++length) {
        std::vector<size_t> index(length, 0);
        for (;;) {
            std::u16string text;
            for (size_t i : index)
                text += alphabet[i];
            if (!LibraryLeavesUnmarked(text) && FirstDifference(text) >= 0 && ++failures <= 10)
                ADD_FAILURE() << Describe(text);
            size_t p = 0;
            while (p < length && ++index[p] == n) {
                index[p] = 0;
                ++p;
            }
            if (p == length)
                break;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST_P(LineBreakRules, RandomTexts)
{
    const std::vector<std::u16string>& alphabet = Alphabet();
    std::mt19937 engine;  // the default seed: the same texts every run
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const auto length = 1 + engine() % 40;
        for (uint32_t i = 0; i < length; ++i)
            text += alphabet[engine() % alphabet.size()];
        if (!LibraryLeavesUnmarked(text)) {
            ASSERT_EQ(FirstDifference(text), -1) << Describe(text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LineBreakRules, testing::Values("en", "jp"));

// Where the library has no answer (it stops the process), the analysis goes on.
TEST(LineBreakFaults, RegionalIndicatorsAndUFFFFAreCharacters)
{
    constexpr char M = static_cast<char>(LineBreakAction::Mandatory);
    constexpr char A = static_cast<char>(LineBreakAction::Allowed);
    constexpr char N = static_cast<char>(LineBreakAction::None);
    constexpr char I = static_cast<char>(LineBreakAction::InsideChar);
    struct Case {
        std::u16string text;
        std::vector<char> actions;
    };
    const Case cases[] = {
        // Two flags of two indicators each hold together; they meet letters as ideographs.
        { u"a\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAb", { A, I, N, I, N, I, N, I, A, M } },
        { u"\U0001F1EB\U0001F1F7", { I, N, I, M } },
        { u"\U0001F1EB (", { I, N, A, M } },
        { u"ab\uFFFFcd", { N, N, N, N, M } },
        { u"\uFFFF", { M } },
    };
    for (const Case& c : cases) {
        std::vector<char> actions(c.text.size(), 9);
        AnalyzeLineBreaks(c.text.data(), static_cast<int32_t>(c.text.size()), actions.data());
        EXPECT_EQ(actions, c.actions) << Describe(c.text);
    }
}
