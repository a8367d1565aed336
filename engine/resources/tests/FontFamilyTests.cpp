// Font families made from descriptors: styles, synthesised characters,
// glyph tables per size and the shared fonts.

#include "FontTestFonts.h"

#include "engine/resources/BitmapFontTextRenderer.h"
#include "engine/resources/DistanceFieldTextRenderer.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>

using Kest::Font;
using Kest::FontFamily;
using Kest::Glyph;
using Kest::Testing::MakeFontFamily;
using Kest::Testing::MonospaceDescriptor;

namespace {

std::string Descriptor(const std::string& body, const std::string& attributes = "size=\"20\" height=\"24\"")
{
    return "<font " + attributes + ">" + body + "</font>";
}

std::string Styles(const std::string& body)
{
    return "<FontStyles>" + body + "</FontStyles>";
}

}

TEST(FontFamily, DefaultStyleIsTheFirstWithLayersUntilOneIsCalledDefault)
{
    struct Case {
        const char* styles;
        const char* expectedDefault;
    };
    const Case cases[] = {
        { "<FontStyle name=\"a\"/><FontStyle name=\"b\"><Layer/><Layer/></FontStyle>"
          "<FontStyle name=\"c\"><Layer/></FontStyle>",
          "b" },
        { "<FontStyle name=\"a\"/><FontStyle name=\"b\"><Layer/></FontStyle>"
          "<FontStyle name=\"default\"><Layer/></FontStyle><FontStyle name=\"DEFAULT\"><Layer/></FontStyle>",
          "default" },
        { "<FontStyle name=\"b\"><Layer/></FontStyle><FontStyle name=\"Default\"/>", "Default" },
        { "<FontStyle name=\"a\"/><FontStyle name=\"e\"/>", "e" },  // no layers anywhere: the last one
    };
    for (const Case& c : cases) {
        const auto family = MakeFontFamily(Descriptor(""), Styles(c.styles));
        EXPECT_STREQ(family->GetDefaultStyle().name.c_str(), c.expectedDefault) << c.styles;
        EXPECT_STREQ(family->FindStyle("missing").name.c_str(), c.expectedDefault) << c.styles;
    }
}

TEST(FontFamily, ARedefinedStyleReplacesTheEarlierOneWithAWarning)
{
    Kest::Testing::LogRecorder log;
    const auto family = MakeFontFamily(Descriptor(""), Styles("<FontStyle name=\"Bold\" spacing=\"1\"><Layer/></FontStyle>"
                                                              "<FontStyle name=\"Bold\" spacing=\"2\"><Layer/></FontStyle>"));
    EXPECT_TRUE(log.Contains("[FontFamily]: warning: Fonts/Test: Font style 'Bold' redefinition.\n"));
    EXPECT_EQ(family->FindStyle("Bold").spacing, 2);
    EXPECT_EQ(family->GetStyles().size(), 1u);
}

TEST(FontFamily, SynthesisesPrivateAndSpaceCharacters)
{
    const auto family = MakeFontFamily(Descriptor(
        "<char code=\" \" width=\"5\" rect=\"1 1 1 1\"/><char code=\"|\" width=\"3\" rect=\"2 2 2 9\"/>"
        "<char code=\"&#xE000;\" width=\"9\" rect=\"3 3 3 3\"/><char code=\"A\" width=\"11\" offset=\"0 2\" rect=\"0 0 10 14\"/>"
        "<kerning pair=\" A\" offset=\"-1\"/><kerning pair=\"|A\" offset=\"2\"/>"));
    const Kest::GlyphTable& glyphs = family->GetBaseGlyphTable();
    const Glyph* empty = glyphs.Find(0xE000);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->advance, 0);
    EXPECT_EQ(empty->w, 0);
    const Glyph* bar = glyphs.Find(0xE001);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->advance, 3);
    EXPECT_EQ(bar->h, 9);
    EXPECT_EQ(bar->GetAdvance('A'), 5);
    const Glyph* zeroWidth = glyphs.Find(0x200B);
    ASSERT_NE(zeroWidth, nullptr);
    EXPECT_EQ(zeroWidth->advance, 0);
    const Glyph* noBreak = glyphs.Find(0x00A0);
    ASSERT_NE(noBreak, nullptr);
    EXPECT_EQ(noBreak->code, 0xA0u);
    EXPECT_EQ(noBreak->GetAdvance('A'), 4);  // the space's kerning comes along
    EXPECT_EQ(family->GetFallbackAdvance(), 11);
    EXPECT_EQ(family->GetFallbackHeight(), 16);

    // A descriptor's own U+E001 stays; without a space there is no U+00A0.
    const auto own = MakeFontFamily(Descriptor("<char code=\"|\" width=\"3\"/><char code=\"&#xE001;\" width=\"7\"/>"));
    EXPECT_EQ(own->GetBaseGlyphTable().Find(0xE001)->advance, 7);
    EXPECT_EQ(own->GetBaseGlyphTable().Find(0xA0), nullptr);
}

TEST(FontFamily, FallbackComesFromAOrElseTheQuestionMark)
{
    struct Case {
        const char* glyphs;
        float advance;
        float height;
    };
    const Case cases[] = {
        { "<char code=\"?\" width=\"7\" rect=\"0 0 6 10\" offset=\"0 3\"/><char code=\"A\" width=\"9\" rect=\"0 0 8 12\"/>",
          9, 12 },
        { "<char code=\"?\" width=\"7\" rect=\"0 0 6 10\" offset=\"0 3\"/>", 7, 13 },
        { "<char code=\"B\" width=\"7\"/>", 0, 0 },
    };
    for (const Case& c : cases) {
        const auto family = MakeFontFamily(Descriptor(c.glyphs));
        EXPECT_EQ(family->GetFallbackAdvance(), c.advance) << c.glyphs;
        EXPECT_EQ(family->GetFallbackHeight(), c.height) << c.glyphs;
    }
}

TEST(FontFamily, TheFirstGlyphOfACodeStays)
{
    const auto family = MakeFontFamily(Descriptor("<char code=\"A\" width=\"9\"/><char code=\"A\" width=\"4\"/>"));
    EXPECT_EQ(family->GetBaseGlyphTable().Find('A')->advance, 9);
}

TEST(FontFamily, SharesFontsByStyleAndSizeWhileTheyLive)
{
    const auto family = MakeFontFamily(MonospaceDescriptor(),
                                       Styles("<FontStyle name=\"Bold\"><Layer/></FontStyle>"));
    auto first = family->GetFont("Bold", 24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(family->GetFont("Bold", 24), first);
    EXPECT_NE(family->GetFont("Bold", 25), first);
    const Font* address = first.get();
    std::weak_ptr<Font> watch = first;
    first.reset();
    EXPECT_TRUE(watch.expired());
    auto again = family->GetFont("Bold", 24);
    ASSERT_NE(again, nullptr);
    (void)address;
    EXPECT_EQ(family->GetFont("Bold", 24), again);

    // Size 0 or below means the default size and is cached under it.
    auto byDefault = family->GetFont("Bold", 10);
    EXPECT_EQ(family->GetFont("Bold", 0), byDefault);
    EXPECT_EQ(family->GetFont("Bold", -3), byDefault);
    EXPECT_EQ(byDefault->GetMetrics().size, 10);
    // The font keeps its family alive.
    EXPECT_EQ(byDefault->GetFamily(), family);
}

TEST(FontFamily, GlyphTablesPerSize)
{
    const auto family = MakeFontFamily(MonospaceDescriptor("", "<kerning pair=\"AV\" offset=\"-2\"/>"),
                                       Styles("<FontStyle name=\"a\"><Layer/></FontStyle>"
                                              "<FontStyle name=\"b\"><Layer/></FontStyle>"));
    EXPECT_EQ(family->GetGlyphTable(10), &family->GetBaseGlyphTable());
    const Kest::GlyphTable* doubled = family->GetGlyphTable(20);
    ASSERT_NE(doubled, &family->GetBaseGlyphTable());
    EXPECT_EQ(family->GetGlyphTable(20), doubled);
    EXPECT_EQ(family->GetFont("a", 20)->GetGlyphTable(), doubled);
    EXPECT_EQ(family->GetFont("b", 20)->GetGlyphTable(), doubled);
    const Glyph* a = doubled->Find('A');
    const Glyph* base = family->GetBaseGlyphTable().Find('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 12);
    EXPECT_EQ(a->offsetY, 2);
    EXPECT_EQ(a->drawnWidth, 12);
    EXPECT_EQ(a->drawnHeight, 20);
    EXPECT_EQ(a->GetAdvance('V'), 8);
    EXPECT_EQ(a->x, base->x);  // the page rectangle stays
    EXPECT_EQ(a->w, base->w);
}

TEST(FontFamily, FontMetricsScaleWithTheSizeAndTakeTheStyle)
{
    const auto family = MakeFontFamily(
        MonospaceDescriptor("spacing=\"1\" vspacing=\"2\" usize=\"8\" lsize=\"4\""),
        Styles("<FontStyle name=\"Wide\" spacing=\"3\" leading=\"0.5\"><Layer/></FontStyle>"));
    const auto font = family->GetFont("Wide", 15);
    const Kest::FontMetrics& m = font->GetMetrics();
    EXPECT_EQ(m.size, 15);
    EXPECT_EQ(m.height, 18);
    EXPECT_EQ(m.ascent, 13.5f);
    EXPECT_EQ(m.spacing, 1.5f + 3);
    EXPECT_EQ(m.vspacing, 3 + 0.5f);
    EXPECT_EQ(m.usize, 12);
    EXPECT_EQ(m.lsize, 6);
    EXPECT_STREQ(font->GetStyleName().c_str(), "Wide");
    EXPECT_NE(dynamic_cast<Kest::BitmapFontTextRenderer*>(font->GetRenderer()), nullptr);
}

TEST(FontFamily, ASpreadMakesADistanceFieldFont)
{
    const auto family = MakeFontFamily(MonospaceDescriptor("sdf_spread=\"4\""),
                                       Styles("<FontStyle name=\"s\"><Layer/></FontStyle>"));
    const auto font = family->GetFont("s", 20);
    EXPECT_EQ(font->GetMetrics().sdfSpread, 4);  // not scaled
    EXPECT_NE(dynamic_cast<Kest::DistanceFieldTextRenderer*>(font->GetRenderer()), nullptr);
}

TEST(FontFamily, AStyleSheetSizeHalvesTheFonts)
{
    const auto family = MakeFontFamily(Descriptor("<char code=\"A\" width=\"20\"/>", "size=\"32\" height=\"40\""),
                                       "<FontStyles size=\"64\"><FontStyle name=\"x\"><Layer/></FontStyle></FontStyles>");
    const auto font = family->GetFont("x", 32);
    EXPECT_EQ(font->GetAdvance('A'), 10);
    EXPECT_EQ(font->GetMetrics().height, 20);
}

TEST(FontFamily, AFamilyWithoutADescriptorGivesFontsThatMeasureNothing)
{
    const auto family = std::make_shared<FontFamily>();
    const auto font = family->GetFont("any", 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->MeasureTextWidth(u"abc", 3), 0);
}

TEST(GlyphTable, CopiesAndMovesFindTheirOwnGlyphs)
{
    Kest::GlyphTable table;
    Glyph a;
    a.code = 'a';
    a.advance = 5;
    Glyph wide;
    wide.code = 0x4E00;
    wide.advance = 9;
    EXPECT_TRUE(table.Insert(a));
    EXPECT_FALSE(table.Insert(a));
    table.Insert(wide);
    Kest::GlyphTable copy = table;
    a.advance = 7;
    table.Set(a);
    EXPECT_EQ(copy.Find('a')->advance, 5);
    EXPECT_EQ(table.Find('a')->advance, 7);
    EXPECT_NE(copy.Find('a'), table.Find('a'));
    Kest::GlyphTable moved = std::move(copy);
    EXPECT_EQ(moved.Find('a')->advance, 5);
    EXPECT_EQ(moved.Find(0x4E00)->advance, 9);
    EXPECT_EQ(copy.Find('a'), nullptr);  // NOLINT: a moved-from table is empty
    EXPECT_EQ(moved.Find('b'), nullptr);
}
