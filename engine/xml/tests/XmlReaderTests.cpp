#include "engine/io/MemoryStream.h"
#include "engine/xml/XmlReader.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::TempDir;

namespace {

std::unique_ptr<XmlReader> ReaderOver(const std::string& text)
{
    MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    return std::make_unique<XmlReader>(stream);
}

struct Node {
    XmlNodeType type;
    std::string name;
    std::string value;
    int depth;
};

std::vector<Node> ReadAllNodes(XmlReader& reader)
{
    std::vector<Node> nodes;
    while (reader.Read())
        nodes.push_back({ reader.GetNodeType(), reader.GetName().c_str(), reader.GetValue().c_str(), reader.GetDepth() });
    return nodes;
}

std::string FirstAttributeValue(const std::string& attributeSource)
{
    auto reader = ReaderOver("<a v=" + attributeSource + "/>");
    EXPECT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetAttributeCount(), 1);
    return reader->GetAttributeCount() > 0 ? reader->GetAttributeValue(0).c_str() : "";
}

}

TEST(XmlReader, ReadsTheNodeSequenceOfASmallDocument)
{
    auto reader = ReaderOver("<?xml version=\"1.0\"?>\n<a x=\"1\">hi<!--c--><b/></a>");
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::Declaration);
    EXPECT_EQ(reader->GetName(), "xml");
    ASSERT_EQ(reader->GetAttributeCount(), 1);
    EXPECT_EQ(reader->GetAttributeName(0), "version");
    EXPECT_EQ(reader->GetAttributeValue(0), "1.0");
    EXPECT_EQ(reader->GetEncoding(), XmlEncoding::UTF8);

    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::Element);
    EXPECT_EQ(reader->GetName(), "a");
    EXPECT_EQ(reader->GetValue(), "x=\"1\"");
    ASSERT_EQ(reader->GetAttributeCount(), 1);
    EXPECT_EQ(reader->GetAttributeValue(0), "1");
    EXPECT_EQ(reader->GetLine(), 2); // the line feed after the declaration was passed

    const std::vector<Node> rest = ReadAllNodes(*reader);
    const Node expected[] = {
        { XmlNodeType::Text, "", "hi", 1 },
        { XmlNodeType::Comment, "", "c", 1 },
        { XmlNodeType::Element, "b", "", 1 },
        { XmlNodeType::EndElement, "b", "", 1 },
        { XmlNodeType::EndElement, "a", "", 0 },
    };
    ASSERT_EQ(rest.size(), std::size(expected));
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].type, expected[i].type) << i;
        EXPECT_EQ(rest[i].name, expected[i].name) << i;
        EXPECT_EQ(rest[i].value, expected[i].value) << i;
        EXPECT_EQ(rest[i].depth, expected[i].depth) << i;
    }
    EXPECT_FALSE(reader->Read()); // and stays at the end
    EXPECT_FALSE(reader->HasError());
}

TEST(XmlReader, TrailingWhiteSpaceAfterTheRootGivesOneEmptyText)
{
    auto reader = ReaderOver("<a/>\n");
    ASSERT_TRUE(reader->Read());
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::EndElement);
    EXPECT_EQ(reader->GetDepth(), 0);
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::Text);
    EXPECT_EQ(reader->GetValue(), "");
    EXPECT_FALSE(reader->Read());
}

TEST(XmlReader, KeepsTextRawAndInstructionsApart)
{
    auto reader = ReaderOver("<r>&lt; x\r\n<?pi  do it?><a></b></r>");
    const std::vector<Node> nodes = ReadAllNodes(*reader);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(nodes[1].type, XmlNodeType::Text);
    EXPECT_EQ(nodes[1].value, "&lt; x\r\n"); // entities in text stay
    EXPECT_EQ(nodes[2].type, XmlNodeType::ProcessingInstruction);
    EXPECT_EQ(nodes[2].name, "pi");
    EXPECT_EQ(nodes[2].value, "do it");
    EXPECT_EQ(nodes[4].type, XmlNodeType::EndElement);
    EXPECT_EQ(nodes[4].name, "b"); // end tags are not matched
    EXPECT_FALSE(reader->HasError());
}

TEST(XmlReader, DecodesEntitiesInAttributeValues)
{
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        { "'1&amp;2&#65;&#x42;&#9;&foo;'", "1&2AB&&" },
        { "\"&lt;&gt;&apos;&quot;\"", "<>'\"" },
        { "'&nbsp;&cr;'", " \n" },
        { "'a&;b'", "a&;b" },                      // an empty name is no reference
        { "'&toolongname;'", "&toolongname;" },    // ';' beyond seven characters
        { "'x&'", "x&" },
        { "'&#1234;'", "\xD3\x92" },               // U+04D2 as UTF-8
        { "'&#x20AC;'", "\xE2\x82\xAC" },
        { "'&#010;'", "\x08" },                    // "%i" reads a leading zero as octal
        { "'&#x10000;'", "&#x10000;" },            // ';' beyond seven characters
        { "'&#65536;'", "&" },                     // low 16 bits are zero
        { "'say \"hi\"'", "say \"hi\"" },
        { "\"it's\"", "it's" },
        { "'&AMP;'", "&" },                        // names keep their case
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstAttributeValue(c.source), c.expected) << c.source;
}

TEST(XmlReader, ReportsEachErrorOnceInTheLogFormat)
{
    struct Case {
        const char* input;
        const char* line;
    };
    const Case cases[] = {
        { "<x:y/>", "error: Missing attribute value.\n" },
        { "<a x=1/>", "error: Missing attribute value.\n" },
        { "<a x=\"1/>", "error: End of attribute value '\"' expected.\n" },
        { "<!DOCTYPE html>", "error: The character '!' is illegal at the begining of an XML name.\n" },
        { "<a><![CDATA[x]]></a>", "error: The character '!' is illegal at the begining of an XML name.\n" },
        { "<1a/>", "error: The character '1' is illegal at the begining of an XML name.\n" },
        { "<!-- a -- b -->", "error: Sequence '--' is illegal inside XML comments.\n" },
        { "<!-- open", "error: Missing end of comment '-->'.\n" },
        { "<?pi open", "error: Missing end of instruction '?>'.\n" },
        { "<?xml version=\"1.0\"", "error: Missing end of XML declaration '?>'.\n" },
        { "<a></a  x>", "error: '>' expected.\n" },
        { "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "error: Unknown XML encoding specified.\n" },
        { "<a>", "error\n" },                                 // too short to examine
        { "<a></", "error: The character #x0000 is illegal at the begining of an XML name.\n" },
        { "<a x='1'", "error: Missing attribute value.\n" },
    };
    for (const Case& c : cases) {
        LogRecorder log;
        auto reader = ReaderOver(c.input);
        while (reader->Read()) {
        }
        EXPECT_TRUE(reader->HasError()) << c.input;
        EXPECT_FALSE(reader->Read());
        EXPECT_FALSE(reader->MoveToStartElement());
        reader->ReadEndElement();
        ASSERT_EQ(log.Lines().size(), 1u) << c.input;
        EXPECT_EQ(log.Lines()[0], c.line) << c.input;
    }
}

TEST(XmlReader, NamesThePathAndLineOfAnError)
{
    TempDir dir;
    const std::string path = dir.WriteFile("broken.xml", "<r>\n\n\n\n\n\n<!-- never closed\n</r>");
    LogRecorder log;
    XmlReader reader(StringT<char>(path.c_str()));
    while (reader.Read()) {
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "error: '" + path + "'(8): Missing end of comment '-->'.\n");
    // Line feeds inside the comment were counted up to the end of the input.
    EXPECT_EQ(reader.GetLine(), 8);
}

TEST(XmlReader, AMissingFileReportsThePathOnly)
{
    TempDir dir;
    const std::string path = dir / "absent.xml";
    LogRecorder log;
    XmlReader reader(StringT<char>(path.c_str()));
    EXPECT_FALSE(reader.Read());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "error: '" + path + "'\n");
}

TEST(XmlReader, AcceptsTheDeclaredEncodingWithoutCase)
{
    auto reader = ReaderOver("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");
    EXPECT_TRUE(reader->Read());
    EXPECT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetName(), "a");
    EXPECT_EQ(reader->GetEncoding(), XmlEncoding::UTF8);
    // The look-ahead left no trace: the declaration was read as the first node.
    auto again = ReaderOver("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<a/>");
    ASSERT_TRUE(again->Read());
    EXPECT_EQ(again->GetNodeType(), XmlNodeType::Declaration);
    EXPECT_EQ(again->GetLine(), 1);
    EXPECT_EQ(again->GetEncoding(), XmlEncoding::Windows1251);
}

TEST(XmlReader, SkipsWholeElements)
{
    auto reader = ReaderOver("<r><a><b/><c>t</c></a><d/></r>");
    ASSERT_TRUE(reader->Read()); // r
    ASSERT_TRUE(reader->Read()); // a
    ASSERT_TRUE(reader->Skip());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::Element);
    EXPECT_EQ(reader->GetName(), "d");
    EXPECT_EQ(reader->GetDepth(), 1);
}

TEST(XmlReader, MovesOverCommentsAndStopsAtEndElements)
{
    auto reader = ReaderOver("<r><!--x--><?p q?> <a/></r>");
    ASSERT_TRUE(reader->MoveToStartElement());
    EXPECT_EQ(reader->GetName(), "r");
    reader->Read();
    ASSERT_TRUE(reader->MoveToStartElement());
    EXPECT_EQ(reader->GetName(), "a");
    reader->Read();
    EXPECT_FALSE(reader->MoveToStartElement()); // the end of a
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::EndElement);
    EXPECT_TRUE(reader->MoveToEndElement());
    EXPECT_FALSE(reader->HasError());
}

TEST(XmlReader, ReadsTypedElements)
{
    auto reader = ReaderOver(
        "<r><b>true</b><b>0</b><f>2.5</f><i>-42</i><s>text</s><i>x</i><!--c--><s>after</s></r>");
    reader->ReadStartElement();
    EXPECT_TRUE(reader->ReadElementBoolean());
    EXPECT_FALSE(reader->ReadElementBoolean());
    EXPECT_FLOAT_EQ(reader->ReadElementFloat(), 2.5f);
    EXPECT_EQ(reader->ReadElementInteger(), -42);
    EXPECT_EQ(reader->ReadElementString(), "text");
    EXPECT_EQ(reader->ReadElementInteger(), 0); // unparsable numbers give 0 quietly
    EXPECT_EQ(reader->ReadElementString(), "after");
    reader->ReadEndElement();
    EXPECT_FALSE(reader->HasError());
}

TEST(XmlReader, TypedReadersReportTheMissingValueOnce)
{
    struct Case {
        const char* input;
        int kind;   // 0 boolean, 1 integer, 2 float, 3 string
        const char* message;
    };
    const Case cases[] = {
        { "<b>yes</b>", 0, "error: Boolean value expected.\n" },
        { "<b/>", 0, "error: Boolean value expected.\n" },
        { "<i/>", 1, "error: Integer value expected.\n" },
        { "<f></f>", 2, "error: Float value expected.\n" },
        { "<s/>", 3, "error: String value expected.\n" },
        { "text only", 1, "error: Start of an element expected.\n" },
    };
    for (const Case& c : cases) {
        LogRecorder log;
        auto reader = ReaderOver(c.input);
        switch (c.kind) {
        case 0: EXPECT_FALSE(reader->ReadElementBoolean()); break;
        case 1: EXPECT_EQ(reader->ReadElementInteger(), 0); break;
        case 2: EXPECT_EQ(reader->ReadElementFloat(), 0.0f); break;
        default: EXPECT_EQ(reader->ReadElementString(), ""); break;
        }
        EXPECT_TRUE(reader->HasError());
        ASSERT_EQ(log.Lines().size(), 1u) << c.input;
        EXPECT_EQ(log.Lines()[0], c.message) << c.input;
    }
}

TEST(XmlReader, FindsAttributesByExactOrCaselessName)
{
    auto reader = ReaderOver("<a Name='1' name='2' name='3'/>");
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetAttributeCount(), 3); // duplicates stay
    EXPECT_EQ(reader->FindAttribute("name"), 1);
    EXPECT_EQ(reader->FindAttribute("Name"), 0);
    EXPECT_EQ(reader->FindAttribute("nam"), -1);
    EXPECT_EQ(reader->FindAttributeNoCase("NAME"), 0);
    // Attributes belong to one node only.
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetAttributeCount(), 0);
    EXPECT_EQ(reader->FindAttribute("name"), -1);
}

TEST(XmlReader, KeepsWindows1251BytesAndRefusesUtf16)
{
    TempDir dir;
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                             "<город имя=\"Тест\">Привет</город>";
    const std::string source = dir.WriteFile("utf8.xml", utf8);
    // Element names stay ASCII: the byte reader does not take Cyrillic name bytes.
    const std::string named = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<t name=\"Тест\">Привет</t>";
    dir.WriteFile("named.xml", named);
    ASSERT_EQ(Kest::Testing::RunCommand("iconv -f UTF-8 -t CP1251 '" + (dir / "named.xml") + "' > '"
                  + (dir / "cp1251.xml") + "'"),
        0);
    ASSERT_EQ(Kest::Testing::RunCommand("iconv -f UTF-8 -t UTF-16 '" + source + "' > '" + (dir / "utf16.xml") + "'"), 0);

    XmlReader reader(StringT<char>((dir / "cp1251.xml").c_str()));
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetEncoding(), XmlEncoding::Windows1251);
    EXPECT_EQ(reader.GetName(), "t");
    EXPECT_EQ(reader.GetAttributeValue(0), "\xD2\xE5\xF1\xF2"); // "Тест" in the code page, unchanged
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetValue(), "\xCF\xF0\xE8\xE2\xE5\xF2");

    LogRecorder log;
    const std::string utf16 = dir / "utf16.xml";
    XmlReader refused{ StringT<char>(utf16.c_str()) };
    EXPECT_FALSE(refused.Read());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
        "error: '" + utf16 + "'(1): The loaded file " + utf16 + " is of unsupported encoding UTF16\n");
}

TEST(XmlReader, DetectsEncodingsFromTheFirstBytes)
{
    struct Case {
        std::string bytes;
        XmlEncoding expected;
        int skipped;
    };
    const Case cases[] = {
        { "\xEF\xBB\xBF<a/>", XmlEncoding::UTF8, 3 },
        { std::string("\xFF\xFE<\0", 4), XmlEncoding::UTF16, 2 },
        { std::string("\xFF\xFE\0\0", 4), XmlEncoding::Unknown, 2 },
        { std::string("\xFE\xFF\0<", 4), XmlEncoding::UTF16BE, 2 },
        { std::string("\0\0\0<", 4), XmlEncoding::Unknown, 0 },
        { std::string("<\0?\0", 4), XmlEncoding::UTF16, 0 },
        { std::string("\0<\0?", 4), XmlEncoding::UTF16BE, 0 },
        { "<a/>", XmlEncoding::UTF8, 0 },
        { "<a>", XmlEncoding::Unknown, 0 },
        // Not UTF-8 before the first '>': the declaration is not consulted.
        { "<?xml v=\"\xFF\" encoding=\"windows-1251\"?>", XmlEncoding::UTF8, 0 },
    };
    for (const Case& c : cases) {
        std::string buffer = c.bytes + std::string(2, '\0');
        int32_t skipped = -1;
        bool unknown = true;
        EXPECT_EQ(XmlReader::DetectEncoding(reinterpret_cast<const uint8_t*>(buffer.data()),
                      static_cast<int32_t>(c.bytes.size()), skipped, unknown),
            c.expected)
            << c.bytes;
        EXPECT_EQ(skipped, c.skipped) << c.bytes;
        EXPECT_FALSE(unknown);
    }
}

TEST(XmlReader, ReadsARootWithoutDeclarationAtDepthZero)
{
    auto reader = ReaderOver("  \n <root a='b'/>");
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::Element);
    EXPECT_EQ(reader->GetName(), "root");
    EXPECT_EQ(reader->GetDepth(), 0);
    EXPECT_EQ(reader->GetLine(), 2);
}

TEST(XmlReader, AnEmptyElementAtTheEndStillYieldsItsEnd)
{
    auto reader = ReaderOver("<a/>");
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::Element);
    EXPECT_EQ(reader->GetDepth(), 0);
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetNodeType(), XmlNodeType::EndElement);
    EXPECT_EQ(reader->GetName(), "a");
    EXPECT_EQ(reader->GetValue(), "");
    EXPECT_EQ(reader->GetDepth(), 0);
    EXPECT_FALSE(reader->Read());
    EXPECT_FALSE(reader->HasError());
}

TEST(XmlReader, JudgesNameCharactersLikeTheWideClassification)
{
    struct Case {
        char16_t unit;
        bool letter;
    };
    const Case cases[] = {
        { u'a', true }, { u'Z', true }, { u'_', false }, { u'1', false },
        { u'Ж', true }, { u'é', true }, { u'東', true }, { u'€', false }, { 0x00A0, false },
        // Bytes 0x80..0xFF as the byte reader sees them, sign-extended.
        { 0xFF80, true }, { 0xFFBF, false }, { 0xFFC2, true }, { 0xFFD0, false }, { 0xFFDC, true }, { 0xFFFF, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsXmlNameLetter(c.unit), c.letter) << static_cast<int>(c.unit);
    EXPECT_TRUE(IsXmlNameDigit(u'7'));
    EXPECT_TRUE(IsXmlNameDigit(0xFF17));
    EXPECT_FALSE(IsXmlNameDigit(u'x'));

    // So a UTF-8 name whose lead byte is 0xD0 is refused by the byte reader.
    LogRecorder log;
    auto reader = ReaderOver("<\xD0\xB3 a='1'/>");
    EXPECT_FALSE(reader->Read());
    EXPECT_TRUE(reader->HasError());
}
