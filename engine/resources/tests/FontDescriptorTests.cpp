// The font descriptor and style sheet formats, read from hand-written XML.

#include "FontTestFonts.h"

#include "engine/io/MemoryStream.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontStyleSheet.h"
#include "engine/text/Encoding.h"
#include "engine/xml/WideXmlReader.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using Kest::FontDescriptor;
using Kest::StringT;
using Kest::Testing::ParseFontDescriptor;

namespace {

std::string Root(const std::string& attributes, const std::string& body = {})
{
    return "<?xml version=\"1.0\"?>\n<font " + attributes + ">" + body + "</font>";
}

FontDescriptor ReadStyles(const std::string& xml, std::unordered_set<StringT<char>>* textures = nullptr,
                          float size = 32.0f)
{
    FontDescriptor descriptor;
    descriptor.metrics.size = size;
    Kest::MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
    std::unordered_set<StringT<char>> names;
    Kest::ReadFontStyleSheet(stream, "Fonts/Main", descriptor, textures ? *textures : names);
    return descriptor;
}

}

TEST(FontDescriptor, ReadsTheRootAttributes)
{
    struct Case {
        const char* attributes;
        float size, height, ascent, usize, lsize, spacing, vspacing, sdf;
    };
    const Case cases[] = {
        { "size=\"16\" height=\"20\"", 16, 20, 20, 20, 20, 0, 0, 0 },  // ascent, then both lines, from height
        { "size=\"16\" height=\"20\" ascent=\"16\"", 16, 20, 16, 16, 16, 0, 0, 0 },
        { "size=\"16\" height=\"20\" ascent=\"15\" usize=\"11\" lsize=\"7\"", 16, 20, 15, 11, 7, 0, 0, 0 },
        { "SIZE=\"016\" HEIGHT=\"0x10\"", 14, 16, 16, 16, 16, 0, 0, 0 },  // octal and hexadecimal
        { "size=\"16 \" height=\"2a\"", 16, 0, 0, 0, 0, 0, 0, 0 },      // trailing blank ok, letters give 0
        { "size=\"16\" spacing=\"2\" vspacing=\"-3\"", 16, 0, 0, 0, 0, 2, -3, 0 },
        { "size=\"16\" Spacing=\"2\" VSPACING=\"3\"", 16, 0, 0, 0, 0, 0, 0, 0 },  // only lower case counts
        { "size=\"16\" SDF_Spread=\"4.5\"", 16, 0, 0, 0, 0, 0, 0, 4.5f },
    };
    for (const Case& c : cases) {
        const FontDescriptor d = ParseFontDescriptor(Root(c.attributes));
        EXPECT_EQ(d.metrics.size, c.size) << c.attributes;
        EXPECT_EQ(d.defaultSize, c.size) << c.attributes;
        EXPECT_EQ(d.metrics.height, c.height) << c.attributes;
        EXPECT_EQ(d.metrics.ascent, c.ascent) << c.attributes;
        EXPECT_EQ(d.metrics.usize, c.usize) << c.attributes;
        EXPECT_EQ(d.metrics.lsize, c.lsize) << c.attributes;
        EXPECT_EQ(d.metrics.spacing, c.spacing) << c.attributes;
        EXPECT_EQ(d.metrics.vspacing, c.vspacing) << c.attributes;
        EXPECT_EQ(d.metrics.sdfSpread, c.sdf) << c.attributes;
    }
}

TEST(FontDescriptor, RefusesWithTheGivenTexts)
{
    struct Case {
        std::string xml;
        const char* error;
    };
    const Case cases[] = {
        { "<font size=\"16\"", "Failed reading xml descriptor." },
        { "", "Failed reading xml descriptor." },
        { "<?xml version=\"1.0\"?><fonts size=\"16\"/>", "The root element 'font' expected." },
        { "<?xml version=\"1.0\"?><!-- only a comment -->", "The root element 'font' expected." },
        { Root("height=\"16\""), "Font size not specified." },
        { Root("size=\"16px\""), "Font size not specified." },
        { Root("size=\"-4\""), "Font size not specified." },
        { Root("size=\"99999999999\""), "Font size not specified." },
    };
    for (const Case& c : cases) {
        bool ok = true;
        StringT<char> error;
        ParseFontDescriptor(c.xml, &ok, &error);
        EXPECT_FALSE(ok) << c.xml;
        EXPECT_STREQ(error.c_str(), c.error) << c.xml;
    }
    bool ok = false;
    ParseFontDescriptor("<FONT size=\"8\"/>", &ok);
    EXPECT_TRUE(ok);
}

TEST(FontDescriptor, ReadsCharactersAtAnyDepth)
{
    const FontDescriptor d = ParseFontDescriptor(Root("size=\"16\"",
        "<chars><char code=\"&amp;\" width=\"7\" rect=\"1 2 3 4\" offset=\"-1 5\"/></chars>"
        "<CHAR code=\"&#38;\" width=\"8\"/>"
        "<char code=\"&#9;\" width=\"9\"/>"            // one digit: not decoded, an ampersand
        "<char code=\"AB\" width=\"010\" rect=\"0x10 2\"/>"
        "<char width=\"5\" rect=\"9 9 9 9\"/>"          // no code: dropped
        "<char code=\"C\"/>"                             // inherits nothing from the one before
        "<other code=\"D\" width=\"3\"/>"));
    ASSERT_EQ(d.glyphs.Count(), 5);
    const Kest::GlyphRecord& amp = d.glyphs[0];
    EXPECT_EQ(amp.code, 38u);
    EXPECT_EQ(amp.advance, 7);
    EXPECT_EQ(amp.x, 1);
    EXPECT_EQ(amp.y, 2);
    EXPECT_EQ(amp.w, 3);
    EXPECT_EQ(amp.h, 4);
    EXPECT_EQ(amp.drawnWidth, 3);
    EXPECT_EQ(amp.drawnHeight, 4);
    EXPECT_EQ(amp.offsetX, -1);
    EXPECT_EQ(amp.offsetY, 5);
    EXPECT_EQ(d.glyphs[1].code, 38u);
    EXPECT_EQ(d.glyphs[2].code, 38u);
    EXPECT_EQ(d.glyphs[3].code, static_cast<uint32_t>('A'));
    EXPECT_EQ(d.glyphs[3].advance, 8);  // octal
    EXPECT_EQ(d.glyphs[3].x, 16);
    EXPECT_EQ(d.glyphs[3].y, 2);
    EXPECT_EQ(d.glyphs[3].w, 0);        // fields that do not scan stay 0
    const Kest::GlyphRecord& c = d.glyphs[4];
    EXPECT_EQ(c.code, static_cast<uint32_t>('C'));
    EXPECT_EQ(c.advance, 0);
    EXPECT_EQ(c.x, 0);
}

TEST(FontDescriptor, KeepsKerningPairsWithBothCharactersAndAnAmount)
{
    const FontDescriptor d = ParseFontDescriptor(Root("size=\"16\"",
        "<kerning pair=\"AV\" offset=\"0\"/>"
        "<kerning pair=\"AV\" offset=\"-2\"/>"
        "<kerning pair=\"T\" offset=\"-1\"/>"
        "<Kerning pair=\"T&#x2C;\" offset=\"3\"/>"));
    ASSERT_EQ(d.kerningPairs.Count(), 2);
    EXPECT_EQ(d.kerningPairs[0].first, static_cast<uint32_t>('A'));
    EXPECT_EQ(d.kerningPairs[0].second, static_cast<uint32_t>('V'));
    EXPECT_EQ(d.kerningPairs[0].amount, -2);
    EXPECT_EQ(d.kerningPairs[1].second, static_cast<uint32_t>(','));
    EXPECT_EQ(d.kerningPairs[1].amount, 3);
}

TEST(FontDescriptor, AttributeValuesDecodeReferences)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        { u"&quot;&lt;&amp;&gt;&apos;", u"\"<&>'" },
        { u"a&nbsp;b", u"a b" },        // a plain space
        { u"a&cr;b", u"a\nb" },         // a line feed
        { u"&#65;&#x42;&#0x43;&#0104;", u"ABCD" },
        { u"&#X41;", u"\0" },          // upper-case X is no hexadecimal marker: no number
        { u"&#9;", u"&" },              // one digit is too short
        { u"&#70000;", u"\x1170" },     // low 16 bits
        { u"&AMP;", u"&" },             // names are case-sensitive
        { u"a & b", u"a & b" },         // no ';' at all
        { u"&#zz;", u"\0" },            // does not scan: unit 0
    };
    for (const Case& c : cases) {
        const StringT<char16_t> input(c.text);
        const StringT<char16_t> decoded = Kest::WideXmlReader::DecodeEntities(input);
        if (c.expected[0] == 0) {
            ASSERT_EQ(decoded.size(), 1);
            EXPECT_EQ(decoded[0], 0);
        } else {
            EXPECT_TRUE(decoded == StringT<char16_t>(c.expected)) << Kest::WideToUtf8(input.c_str(), input.size()).c_str();
        }
    }
}

TEST(FontStyleSheet, ReadsStylesAndLayers)
{
    std::unordered_set<StringT<char>> textures;
    const FontDescriptor d = ReadStyles(
        "<?xml version=\"1.0\"?>\n"
        "<FontStyles size=\"64\">\n"
        "  <Layer name=\"stray\" image=\"Stray\"/>\n"
        "  <FontStyle name=\"Outline\" leading=\"1.5\" spacing=\"-1\">\n"
        "    <Layer name=\"shadow\" image=\"Shadow\" color=\"0 0 0 128\" offset=\"2 3\"/>\n"
        "    <layer imageSuffix=\"_face\" image=\"Face\" color=\"255 128 0\" offsetX=\"-1\" offsetY=\"0.5\""
        " SDF_RADIUS=\"2.5\" sdf_penumbra=\"1\"/>\n"
        "    <Layer image=\"Face\" imageSuffix=\"_face\" color=\"300 -5 0 -1\"/>\n"
        "  </FontStyle>\n"
        "  <FontStyle name=\"Empty\"/>\n"
        "  <FontStyle name=\"Plain\"><Layer/></FontStyle>\n"
        "</FontStyles>\n",
        &textures);
    EXPECT_EQ(d.metrics.size, 64);
    ASSERT_EQ(d.styles.Count(), 3);
    const Kest::FontStyle& outline = d.styles[0];
    EXPECT_STREQ(outline.name.c_str(), "Outline");
    EXPECT_EQ(outline.leading, 1.5f);
    EXPECT_EQ(outline.spacing, -1);
    ASSERT_EQ(outline.layers.size(), 3u);
    const Kest::FontLayer& shadow = outline.layers[0];
    EXPECT_TRUE(shadow.name == u"shadow");
    EXPECT_STREQ(shadow.imageName.c_str(), "Fonts/Shadow");
    EXPECT_EQ(shadow.color, Kest::Color(0, 0, 0, 128));
    EXPECT_EQ(shadow.offsetX, 2);
    EXPECT_EQ(shadow.offsetY, 3);
    const Kest::FontLayer& face = outline.layers[1];
    EXPECT_STREQ(face.imageName.c_str(), "Fonts/Face");  // the later attribute wins
    EXPECT_EQ(face.color, Kest::Color(255, 128, 0, 255));
    EXPECT_EQ(face.offsetX, -1);
    EXPECT_EQ(face.offsetY, 0.5f);
    EXPECT_EQ(face.sdfRadius, 2.5f);
    EXPECT_EQ(face.sdfPenumbra, 1);
    EXPECT_STREQ(outline.layers[2].imageName.c_str(), "Fonts/Main_face");
    EXPECT_EQ(outline.layers[2].color, Kest::Color(255, 0, 0, 0));
    EXPECT_TRUE(d.styles[1].layers.empty());
    ASSERT_EQ(d.styles[2].layers.size(), 1u);
    const Kest::FontLayer& plain = d.styles[2].layers[0];
    EXPECT_STREQ(plain.imageName.c_str(), "Fonts/Main");
    EXPECT_EQ(plain.color, Kest::Color(0, 0, 0, 0));
    EXPECT_TRUE(plain.name.IsEmpty());

    const std::unordered_set<StringT<char>> expected { "Fonts/Shadow", "Fonts/Face", "Fonts/Main_face",
                                                       "Fonts/Main" };
    EXPECT_EQ(textures, expected);
}

TEST(FontStyleSheet, AWrongRootIsLoggedAndReadsNothing)
{
    Kest::Testing::LogRecorder log;
    const std::string xml = "<Styles size=\"64\"><FontStyle name=\"A\"><Layer/></FontStyle></Styles>";
    FontDescriptor d;
    d.metrics.size = 32;
    Kest::MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
    stream.SetName("Fonts/Main.styles.xml");
    std::unordered_set<StringT<char>> textures;
    Kest::ReadFontStyleSheet(stream, "Fonts/Main", d, textures);
    EXPECT_EQ(d.styles.Count(), 0);
    EXPECT_EQ(d.metrics.size, 32);
    EXPECT_TRUE(textures.empty());
    EXPECT_TRUE(log.Contains("[Font]: error: 'Fonts/Main.styles.xml': The root element 'FontStyles' expected.\n"));

    log.Clear();
    const FontDescriptor broken = ReadStyles("<FontStyles><FontStyle");
    EXPECT_EQ(broken.styles.Count(), 0);
    EXPECT_FALSE(log.Contains("The root element 'FontStyles' expected."));
}
