// Measuring, line breaking and placement on a synthetic monospace font:
// every printable ASCII character advances 6 pixels, height 12, ascent 9.

#include "FontTestFonts.h"

#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/resources/TextLayout.h"
#include "engine/text/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kest::Array;
using Kest::Font;
using Kest::StringT;
using Kest::TextLine;
using Kest::Testing::MakeFontFamily;
using Kest::Testing::MonospaceDescriptor;

namespace {

const std::string kOneStyle = "<FontStyles><FontStyle name=\"s\"><Layer/></FontStyle></FontStyles>";

std::shared_ptr<Font> MakeFont(const std::string& attributes = {}, int size = 10, const std::string& extra = {})
{
    static std::vector<std::shared_ptr<Kest::FontFamily>> families;  // fonts hold theirs; this keeps tests simple
    auto family = MakeFontFamily(MonospaceDescriptor(attributes, extra), kOneStyle);
    families.push_back(family);
    return family->GetFont("s", size);
}

std::u16string U(const char* utf8)
{
    const StringT<char16_t> wide = Kest::Utf8ToWide(utf8, static_cast<int32_t>(std::char_traits<char>::length(utf8)));
    return std::u16string(wide.c_str(), static_cast<size_t>(wide.size()));
}

std::string Narrow(const char16_t* text, int32_t count)
{
    return count > 0 ? Kest::WideToUtf8(text, count).c_str() : std::string();
}

struct Run {
    float x;
    float y;
    std::string text;
};

// Keeps the runs instead of drawing them.
class RecordingRenderer : public Kest::FontTextRenderer {
public:
    void Draw(const Array<Kest::TextRun>& runs, Kest::Canvas&, Kest::Color color) override
    {
        ++calls;
        lastColor = color;
        recorded.clear();
        for (const Kest::TextRun& run : runs)
            recorded.push_back({ run.x, run.y, Narrow(run.text, run.count) });
    }
    int calls { 0 };
    Kest::Color lastColor;
    std::vector<Run> recorded;
};

RecordingRenderer* Record(Font& font)
{
    auto renderer = std::make_unique<RecordingRenderer>();
    RecordingRenderer* raw = renderer.get();
    font.SetRenderer(std::move(renderer));
    return raw;
}

}

TEST(TextMeasure, WidthsCountSpacingBetweenCharactersOnly)
{
    struct Case {
        const char* attributes;
        const char* text;
        float width;
    };
    const Case cases[] = {
        { "", "A", 6 },
        { "", "AB", 12 },
        { "spacing=\"1\"", "A", 6 },
        { "spacing=\"1\"", "AB", 13 },
        { "", "AV", 10 },               // kerning -2
        { "", "ab  ", 24 },             // trailing spaces count
        { "", "a\xC3\xA9", 12 },        // a missing glyph takes the fallback advance of 'A'
        { "spacing=\"1\"", "a\xE2\x80\x8B" "b", 13 },  // zero width adds no spacing either
        { "", "", 0 },
    };
    for (const Case& c : cases) {
        const auto font = MakeFont(c.attributes, 10, "<kerning pair=\"AV\" offset=\"-2\"/>");
        const std::u16string text = U(c.text);
        EXPECT_EQ(font->MeasureTextWidth(text.data(), static_cast<int32_t>(text.size())), c.width) << c.text;
    }
    const auto font = MakeFont();
    EXPECT_EQ(font->MeasureTextWidthUtf8("AB", 2), 12);
    EXPECT_EQ(font->MeasureTextWidthUtf8("A\xC3", 2), 12);  // U+FFC3: fallback
    EXPECT_EQ(font->GetAdvance(0x20AC), 6);
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_FALSE(font->HasGlyph(0x20AC));
}

TEST(TextBreak, BreaksLinesByTheTable)
{
    struct Case {
        const char* text;
        float maxWidth;
        bool keepSpaces;
        std::vector<std::string> lines;
        std::vector<float> widths;
    };
    const std::vector<Case> cases = {
        { "hello world", 40, false, { "hello", "world" }, { 30, 30 } },
        { "hello world", 0, false, { "hello world" }, { 66 } },
        { "hello world", -1, false, { "hello world" }, { 66 } },
        { "hello world  ", 0, false, { "hello world" }, { 66 } },
        { "a\n\nb", 0, false, { "a", "", "b" }, { 6, 0, 6 } },
        { "\n", 0, false, { "" }, { 0 } },
        { "abcdefghij", 40, false, { "abcdef", "ghij" }, { 36, 24 } },          // cut at the overflowing unit
        // The text's last unit is a mandatory break, which is never tested for overflow.
        { "ab abcdefghij", 40, false, { "ab abc", "defghij" }, { 36, 42 } },
        { "ab abcdefghij k", 40, false, { "ab abc", "defghi", "j k" }, { 36, 36, 18 } },
        { "ab cd ef", 36, false, { "ab cd", "ef" }, { 30, 12 } },               // a word that fits moves down
        { "abc def", 5, false, { "abc def" }, { 42 } },                        // a glyph wider than the box
        { "one two\nthree", 5, false, { "one two", "three" }, { 42, 30 } },
        { "ab \t\n", 0, true, { "ab " }, { 18 } },
        { "ab \t\n", 0, false, { "ab" }, { 12 } },
        { "ab   cd", 18, false, { "ab", "cd" }, { 12, 12 } },                   // blanks at a line start are skipped
        // Texts that fit the width whole are one line, their break opportunities unused.
        { "hello world", 66, false, { "hello world" }, { 66 } },
        { "hello world  ", 200, false, { "hello world" }, { 66 } },
        { "ab cd ", 200, true, { "ab cd " }, { 36 } },
        { "one two\nthree", 200, false, { "one two", "three" }, { 42, 30 } },
    };
    for (const Case& c : cases) {
        const auto font = MakeFont();
        const std::u16string text = U(c.text);
        Array<TextLine> lines;
        const int32_t count
            = font->BreakLines(text.data(), static_cast<int32_t>(text.size()), c.maxWidth, lines, c.keepSpaces);
        ASSERT_EQ(count, static_cast<int32_t>(c.lines.size())) << c.text << " @ " << c.maxWidth;
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(Narrow(lines[i].text, lines[i].count), c.lines[static_cast<size_t>(i)]) << c.text;
            EXPECT_EQ(lines[i].width, c.widths[static_cast<size_t>(i)]) << c.text << " line " << i;
        }
    }
}

// Texts that fit the width whole and texts of letters and digits alone are
// broken without the line-break analysis: their lines must be those the
// analysis gives.
TEST(TextBreak, ShortcutsGiveTheLinesOfTheFullAnalysis)
{
    struct Case {
        const char* text;
        float maxWidth;
        bool keepSpaces;
    };
    const Case cases[] = {
        { "hello world", 66, false },                 // fits exactly
        { "hello world", 200, false },
        { "hello world  ", 200, false },              // trailing blanks trimmed
        { "ab cd ", 200, true },                      // or kept
        { "(a) b-c, d. e! \"f\"", 500, false },     // every kind of opportunity, unused
        { "hello world", 0, false },                  // no wrapping
        { "abc def", -1, false },
        { "abcdefghij", 40, false },                  // one word cut where it overflows
        { "abc123def456ghi789", 30, false },
        { "\xC3\xA9t\xC3\xA9\xC3\xA0", 12, false },        // accented letters
        { "\xD0\x9E\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2", 20, false }, // Cyrillic
        { "abcdefghij", 5, false },                   // a glyph wider than the box
        { "x", 1, false },
    };
    for (const Case& c : cases) {
        const auto font = MakeFont();
        const std::u16string text = U(c.text);
        const auto count = static_cast<int32_t>(text.size());
        Array<TextLine> lines;
        font->BreakLines(text.data(), count, c.maxWidth, lines, c.keepSpaces);
        std::vector<char> actions(text.size());
        Kest::AnalyzeLineBreaks(text.data(), count, actions.data());
        Array<TextLine> analysed;
        font->BreakAnalyzedLines(text.data(), count, actions.data(), c.maxWidth, analysed, c.keepSpaces);
        ASSERT_EQ(lines.Count(), analysed.Count()) << c.text << " @ " << c.maxWidth;
        for (int32_t i = 0; i < lines.Count(); ++i) {
            EXPECT_EQ(lines[i].text, analysed[i].text) << c.text << " line " << i;
            EXPECT_EQ(lines[i].count, analysed[i].count) << c.text << " line " << i;
            EXPECT_EQ(lines[i].width, analysed[i].width) << c.text << " line " << i;
        }
    }
}

TEST(TextBreak, LettersAndDigitsAloneHoldNoBreakOpportunity)
{
    struct Case {
        const char* text;
        bool lettersAndDigits;
    };
    const Case cases[] = {
        { "abcXYZ0189", true },
        { "", true },
        { "\xC3\xA9\xC3\xA0\xC3\xAE", true },             // Latin-1 letters
        { "\xD0\x9E\xD1\x81", true },                     // Cyrillic
        { "ab cd", false },
        { "ab-cd", false },
        { "ab,cd", false },
        { "ab\ncd", false },
        { "\xE5\xB3\xB6", false },                        // an ideograph: breaks around it
        { "a\xF0\x9F\x98\x80", false },                  // a surrogate pair
    };
    for (const Case& c : cases) {
        const std::u16string text = U(c.text);
        const auto count = static_cast<int32_t>(text.size());
        EXPECT_EQ(Kest::IsLettersAndDigitsOnly(text.data(), count), c.lettersAndDigits) << c.text;
        if (!c.lettersAndDigits || count == 0)
            continue;
        std::vector<char> actions(text.size());
        Kest::AnalyzeLineBreaks(text.data(), count, actions.data());
        std::vector<char> expected(text.size(), static_cast<char>(Kest::LineBreakAction::None));
        expected.back() = static_cast<char>(Kest::LineBreakAction::Mandatory);
        EXPECT_EQ(actions, expected) << c.text;
    }
}

TEST(TextBreak, StopsAtTheCountOrAZeroUnitAndAppends)
{
    const auto font = MakeFont();
    Array<TextLine> lines;
    lines.Add(TextLine { 1, nullptr, 0 });
    EXPECT_EQ(font->BreakLines(u"ab", 0, 0, lines, false), 0);  // untouched
    EXPECT_EQ(lines.Count(), 1);
    const char16_t text[] = { u'a', u'b', 0, u'c', u'd' };
    EXPECT_EQ(font->BreakLines(text, 5, 0, lines, false), 2);
    EXPECT_EQ(Narrow(lines[1].text, lines[1].count), "ab");
    EXPECT_EQ(lines[1].width, 12);
    EXPECT_GE(lines.Capacity(), 10);
}

TEST(TextBreak, ALineThatCannotHoldItsFirstCharacterStillAdvances)
{
    // Spacing 5 makes each character 11 wide in a box of 8, although the
    // character alone (6) fits.
    const auto font = MakeFont("spacing=\"5\"");
    Array<TextLine> lines;
    ASSERT_EQ(font->BreakLines(u"abc", 3, 8, lines, false), 3);
    EXPECT_EQ(Narrow(lines[0].text, lines[0].count), "a");
    EXPECT_EQ(Narrow(lines[1].text, lines[1].count), "b");
    EXPECT_EQ(Narrow(lines[2].text, lines[2].count), "c");
}

TEST(TextBreak, LongTextsAnalyseOutsideTheInPlaceBuffer)
{
    const auto font = MakeFont();
    std::u16string text;
    for (int i = 0; i < 100; ++i)
        text += u"word ";
    Array<TextLine> lines;
    // 30 per word with its space, 4 words in 120.
    EXPECT_EQ(font->BreakLines(text.data(), static_cast<int32_t>(text.size()), 120, lines, false), 25);
    EXPECT_EQ(Narrow(lines[24].text, lines[24].count), "word word word word");
}

TEST(TextBreak, JapaneseRulesFollowTheLanguageCode)
{
    EXPECT_STREQ(Kest::GetTextLanguageCode().c_str(), "en");
    EXPECT_STREQ(Kest::GetLineBreakLanguageTag(), "en");
    Kest::SetTextLanguageCode("jp");
    EXPECT_STREQ(Kest::GetLineBreakLanguageTag(), "ja");
    const auto font = MakeFont();
    const std::u16string text = U("日本語の文章");
    Array<TextLine> lines;
    // Ideographs take the fallback advance of 6: two per line.
    EXPECT_EQ(font->BreakLines(text.data(), static_cast<int32_t>(text.size()), 12, lines, false), 3);
    Kest::SetTextLanguageCode("ja");  // only "jp" selects the Japanese rules
    EXPECT_STREQ(Kest::GetLineBreakLanguageTag(), "en");
    Kest::SetTextLanguageCode("en");
}

TEST(TextMeasure, HeightsOfLines)
{
    const auto font = MakeFont("vspacing=\"2\"");
    EXPECT_EQ(font->GetLinesHeight(0), 0);
    EXPECT_EQ(font->GetLinesHeight(-1), 0);
    EXPECT_EQ(font->GetLinesHeight(1), 12);
    EXPECT_EQ(font->GetLinesHeight(3), 40);
    EXPECT_EQ(font->MeasureTextHeight(u"a\n\nb", 4, 0), 40);  // the empty line counts
    EXPECT_EQ(font->MeasureTextHeight(u"hello world", 11, 40), 26);
    EXPECT_EQ(font->MeasureTextHeightSpaced(u"a\n\nb", 4, 0, 1), 42);
    // Fractional metrics are rounded up once for the block.
    const auto scaled = MakeFont("vspacing=\"1\"", 15);  // height 18, vspacing 1.5
    EXPECT_EQ(scaled->GetLinesHeight(2), 38);
}

TEST(TextMeasure, MaxLineWidthIsRoundedUp)
{
    const auto font = MakeFont();
    EXPECT_EQ(font->MeasureMaxLineWidth(u"ab\nabcd", 7), 24);
    EXPECT_EQ(font->MeasureMaxLineWidth(u"ab  ", 4), 24);  // one line: spaces count
    const auto scaled = MakeFont("spacing=\"1\"", 15);
    EXPECT_EQ(scaled->MeasureMaxLineWidth(u"ab", 2), 20);   // 9 + 1.5 + 9
}

TEST(TextDraw, PlacesTheFirstLineByTheVerticalFlags)
{
    struct Case {
        int32_t flags;
        float drawTextY;   // first pen y for DrawText at y = 100
        float inRectY;     // and in the rectangle (10, 50, 200, 60)
    };
    // Two lines, step 14, reference lines 8 and 4 under an ascent of 9.
    const Case cases[] = {
        { 0, 99, 49 },
        { Kest::TEXT_PEN_Y, 100, 50 },
        { Kest::TEXT_ALIGN_BOTTOM, 77, 87 },
        { Kest::TEXT_ALIGN_BOTTOM | Kest::TEXT_PEN_Y, 77, 87 },
        { Kest::TEXT_ALIGN_VCENTER, 87, 67 },
        { 4, 99, 49 },  // the 4 bit alone means nothing
    };
    const auto font = MakeFont("vspacing=\"2\" usize=\"8\" lsize=\"4\"");
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(font->DrawText(canvas, u"ab\ncd", 5, 0, 100, Kest::Color(1, 2, 3, 4), c.flags, 0), 2);
        ASSERT_EQ(renderer->recorded.size(), 2u);
        EXPECT_EQ(renderer->recorded[0].y, c.drawTextY) << c.flags;
        EXPECT_EQ(renderer->recorded[1].y, c.drawTextY + 14) << c.flags;
        EXPECT_EQ(font->DrawTextInRect(canvas, u"ab\ncd", 5, { 10, 50, 200, 60 }, Kest::Color(), c.flags, 0, true),
                  2);
        EXPECT_EQ(renderer->recorded[0].y, c.inRectY) << c.flags;
    }
    EXPECT_EQ(renderer->lastColor, Kest::Color());
    // Extra line spacing is rounded into the step.
    font->DrawText(canvas, u"ab\ncd", 5, 0, 100, Kest::Color(), Kest::TEXT_PEN_Y, 2.4f);
    EXPECT_EQ(renderer->recorded[1].y, 116);
}

TEST(TextDraw, TopOfTheUpperReferenceLineAtY)
{
    const auto font = MakeFont();  // usize equals the ascent
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    font->DrawText(canvas, u"a", 1, 3, 40, Kest::Color(), 0, 0);
    ASSERT_EQ(renderer->recorded.size(), 1u);
    EXPECT_EQ(renderer->recorded[0].y, 40);
    EXPECT_EQ(renderer->recorded[0].x, 3);
}

TEST(TextDraw, AlignsLinesHorizontally)
{
    struct Case {
        int32_t flags;
        float first, second;        // DrawText at x = 100
        float rectFirst, rectSecond;  // in (10, 50, 200, 60)
    };
    const Case cases[] = {
        { 0, 100, 100, 10, 10 },
        { Kest::TEXT_ALIGN_LEFT, 100, 100, 10, 10 },
        { Kest::TEXT_ALIGN_HCENTER, 94, 88, 104, 98 },
        { Kest::TEXT_ALIGN_RIGHT, 88, 76, 198, 186 },
    };
    const auto font = MakeFont();
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    for (const Case& c : cases) {
        font->DrawText(canvas, u"ab\nabcd", 7, 100, 0, Kest::Color(), c.flags, 0);
        EXPECT_EQ(renderer->recorded[0].x, c.first) << c.flags;
        EXPECT_EQ(renderer->recorded[1].x, c.second) << c.flags;
        font->DrawTextInRect(canvas, u"ab\nabcd", 7, { 10, 50, 200, 60 }, Kest::Color(), c.flags, 0, true);
        EXPECT_EQ(renderer->recorded[0].x, c.rectFirst) << c.flags;
        EXPECT_EQ(renderer->recorded[1].x, c.rectSecond) << c.flags;
    }
}

TEST(TextDraw, SnapsToEvenPixelsTowardZero)
{
    const auto font = MakeFont();
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    font->DrawText(canvas, u"a\nb", 3, 13.7f, 7.9f, Kest::Color(), Kest::TEXT_SNAP_EVEN | Kest::TEXT_PEN_Y, 0);
    ASSERT_EQ(renderer->recorded.size(), 2u);
    EXPECT_EQ(renderer->recorded[0].x, 12);
    EXPECT_EQ(renderer->recorded[0].y, 6);
    EXPECT_EQ(renderer->recorded[1].y, 18);  // 6 + 12, then snapped again
    font->DrawText(canvas, u"a", 1, -3.2f, -7, Kest::Color(), Kest::TEXT_SNAP_EVEN | Kest::TEXT_PEN_Y, 0);
    EXPECT_EQ(renderer->recorded[0].x, -2);
    EXPECT_EQ(renderer->recorded[0].y, -6);
}

TEST(TextDraw, EmptyTextsAndRectanglesDrawNothing)
{
    const auto font = MakeFont();
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    EXPECT_EQ(font->DrawText(canvas, u"", 0, 0, 0, Kest::Color(), 0, 0), 0);
    EXPECT_EQ(font->DrawTextInRect(canvas, u"", 0, { 0, 0, 10, 10 }, Kest::Color(), 0, 0, true), 0);
    EXPECT_EQ(font->DrawTextInRect(canvas, u"ab", 2, { 0, 0, 10, 0 }, Kest::Color(), 0, 0, true), 0);
    EXPECT_EQ(font->DrawTextInRect(canvas, u"ab", 2, { 0, 0, -1, 10 }, Kest::Color(), 0, 0, true), 0);
    EXPECT_EQ(renderer->calls, 0);
}

TEST(TextDraw, WithoutWrapTheTextIsOneLineLineFeedsIncluded)
{
    const auto font = MakeFont();
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    EXPECT_EQ(font->DrawTextInRect(canvas, u"ab\ncd", 5, { 10, 0, 200, 60 }, Kest::Color(), Kest::TEXT_ALIGN_HCENTER,
                                   0, false),
              1);
    ASSERT_EQ(renderer->recorded.size(), 1u);
    EXPECT_EQ(renderer->recorded[0].text, "ab\ncd");
    EXPECT_EQ(renderer->recorded[0].x, 95);  // 30 wide: the line feed measures like a missing glyph
}

TEST(TextDraw, AlphaVariantsDrawWhite)
{
    const auto font = MakeFont();
    RecordingRenderer* renderer = Record(*font);
    Kest::Canvas canvas(nullptr, nullptr);
    font->DrawTextAlpha(canvas, u"a", 1, 0, 0, 128, 0, 0);
    EXPECT_EQ(renderer->lastColor, Kest::Color(255, 255, 255, 128));
    font->DrawTextInRectAlpha(canvas, u"a", 1, { 0, 0, 10, 10 }, 7, 0, 0, true);
    EXPECT_EQ(renderer->lastColor, Kest::Color(255, 255, 255, 7));
    font->DrawTextUtf8(canvas, 5, 9, "\xC3\xA9t\xC3\xA9", 5, Kest::Color(9, 9, 9, 9));
    ASSERT_EQ(renderer->recorded.size(), 1u);
    EXPECT_EQ(renderer->recorded[0].text, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(renderer->recorded[0].y, 9);  // pen y
}

TEST(TextSegments, SplitsIntoUnbreakableSegments)
{
    struct Case {
        const char* text;
        std::vector<std::vector<std::string>> lines;
    };
    const std::vector<Case> cases = {
        { "", {} },
        { "ab cd", { { "ab", " ", "cd" } } },
        { "hello, world", { { "hello,", " ", "world" } } },
        { "a\n\nb", { { "a" }, {}, { "b" } } },
        { "a\n", { { "a" } } },
        { "x \xF0\xA0\x80\x8B", { { "x", " ", "\xF0\xA0\x80\x8B" } } },  // a character of two units stays whole
    };
    for (const Case& c : cases) {
        const std::u16string text = U(c.text);
        const auto lines = Kest::SplitTextSegments(StringT<char16_t>(text.data(), static_cast<int32_t>(text.size())));
        std::vector<std::vector<std::string>> got;
        for (const auto& line : lines) {
            got.emplace_back();
            for (const auto& segment : line)
                got.back().push_back(Narrow(segment.c_str(), segment.size()));
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}
