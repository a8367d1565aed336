#include "engine/io/MemoryStream.h"
#include "engine/text/Encoding.h"
#include "engine/xml/WideXmlReader.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

StringT<char16_t> W(const char* utf8)
{
    return Utf8ToWide(StringViewT<char>(utf8));
}

const char* kDocument = "<?xml version=\"1.0\" encoding=\"%s\"?>\n"
                        "<город имя=\"Тест &amp; Ко\">Привет, мир<пусто/></город>";

std::string DocumentDeclaring(const char* encoding)
{
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), kDocument, encoding);
    return buffer;
}

}

TEST(WideXmlReader, ReadsTheSameDocumentInEveryEncoding)
{
    TempDir dir;
    struct Case {
        const char* iconvTarget;   // null: the UTF-8 text as it is
        const char* declared;
        XmlEncoding expected;
    };
    const Case cases[] = {
        { nullptr, "utf-8", XmlEncoding::UTF8 },
        { "UTF-16LE", "utf-16", XmlEncoding::UTF16 },   // no mark: found by "<?" in little-endian
        { "UTF-16BE", "utf-16", XmlEncoding::UTF16BE },
        { "UTF-16", "utf-16", XmlEncoding::UTF16 },     // with a byte order mark
        { "CP1251", "windows-1251", XmlEncoding::Windows1251 },
    };
    for (const Case& c : cases) {
        const std::string source = dir.WriteFile("source.xml", DocumentDeclaring(c.declared));
        std::string path = source;
        if (c.iconvTarget) {
            path = dir / (std::string("doc-") + c.iconvTarget + ".xml");
            ASSERT_EQ(RunCommand(std::string("iconv -f UTF-8 -t ") + c.iconvTarget + " '" + source + "' > '" + path + "'"), 0);
        }
        LogRecorder log;
        WideXmlReader reader{ StringT<char>(path.c_str()) };
        ASSERT_TRUE(reader.Read()) << path;
        EXPECT_EQ(reader.GetNodeType(), XmlNodeType::Declaration);
        EXPECT_EQ(reader.GetEncoding(), c.expected) << path;
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.GetName(), W("город"));
        ASSERT_EQ(reader.GetAttributeCount(), 1);
        EXPECT_EQ(reader.GetAttributeName(0), W("имя"));
        EXPECT_EQ(reader.GetAttributeValue(0), W("Тест & Ко"));
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.GetValue(), W("Привет, мир"));
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.GetName(), W("пусто"));
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.GetNodeType(), XmlNodeType::EndElement);
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.GetName(), W("город"));
        EXPECT_FALSE(reader.Read());
        EXPECT_FALSE(reader.HasError());
        EXPECT_TRUE(log.Lines().empty()) << path;
    }
}

TEST(WideXmlReader, ReadsFromAStreamItDoesNotKeep)
{
    std::unique_ptr<WideXmlReader> reader;
    {
        const std::string text = "<a b='c'/>";
        MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
        reader = std::make_unique<WideXmlReader>(stream);
    }
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetName(), u"a");
    EXPECT_EQ(reader->GetAttributeValue(0), u"c");
}

TEST(WideXmlReader, ReportsAFileItCannotOpenWithThePathTwice)
{
    TempDir dir;
    const std::string path = dir / "missing.xml";
    LogRecorder log;
    WideXmlReader reader{ StringT<char>(path.c_str()) };
    EXPECT_FALSE(reader.Read());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
        "error: '" + path + "': [XmlReader]: error: Failed opening an XML file '" + path + "'.\n\n");
}

TEST(WideXmlReader, ReportsUnsupportedEncodingsAndIllegalNames)
{
    struct Case {
        std::string bytes;
        const char* line;
    };
    const Case cases[] = {
        { std::string("\xFF\xFE\0\0<a/>", 8), "error: Unsupported XML encoding.\n" },
        { "<\xE2\x82\xAC/>", "error: The character #x20AC is illegal at the begining of an XML name.\n" },
        { "<a>-</a>\n<+/>", "error: The character '+' is illegal at the begining of an XML name.\n" },
        { "ab", "error\n" },
    };
    for (const Case& c : cases) {
        LogRecorder log;
        MemoryStream stream(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        WideXmlReader reader(stream);
        while (reader.Read()) {
        }
        EXPECT_TRUE(reader.HasError());
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0], c.line);
    }
}

TEST(WideXmlReader, StopsConvertingAtTheFirstUndecodableByte)
{
    const std::string text = "<a>ok\xFFlost</a>";
    MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    WideXmlReader reader(stream);
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetValue(), u"ok");
    EXPECT_FALSE(reader.Read());
}

TEST(WideXmlReader, DecodesEntities)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        { u"1&amp;2&#65;&#x42;&#9;&foo;", u"1&2AB&&" },   // "#9" is too short for a reference
        { u"&quot;&lt;&gt;&apos;&nbsp;&cr;", u"\"<>' \n" },
        { u"a&;b", u"a&b" },                             // the empty name is one '&' here
        { u"x & y", u"x & y" },                          // no ';' after it
        { u"&verylongentityname;", u"&" },               // ';' at any distance
        { u"&#x20AC;&#8364;", u"€€" },
        { u"&Amp;", u"&" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideXmlReader::DecodeEntities(c.text), c.expected);
    // A zero reference becomes a zero unit inside the text.
    StringT<char16_t> zero = WideXmlReader::DecodeEntities(u"a&#x10000;b");
    ASSERT_EQ(zero.size(), 3);
    EXPECT_EQ(zero[1], u'\0');
}
