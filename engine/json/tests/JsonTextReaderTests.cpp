#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/json/tests/JsonReaderTestUtils.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace Kest;
using namespace Kest::Testing;

namespace {

struct TextResult {
    std::unique_ptr<JsonObject> tree;
    JsonError error { JsonError::None };
    int32_t encoding { 0 };
    std::vector<std::string> log;
};

TextResult ReadText(const std::string& text)
{
    LogRecorder log;
    TextResult result;
    auto stream = StreamOf(text, "doc.json");
    JsonTextReader reader;
    result.tree = reader.Read(stream.get(), 0);
    result.error = reader.GetError();
    result.encoding = reader.GetEncoding();
    result.log = log.Lines();
    return result;
}

std::string Fault(const std::string& text, int line)
{
    return "[JsonTextReader] " + text + " in line '" + std::to_string(line) + "' \n";
}

const std::string kValueExpected = "Syntax error: value, object or array expected.";
const std::string kMissingComma = "Missing ',' after object declaration";

}

TEST(JsonTextReader, ReadsNumbersByTheirShape)
{
    auto result = ReadText("[2147483647, 2147483648, -2147483648, -2147483649, 1.5, -0, 1-2, 9223372036854775807,"
                           " 12345678901234567890, 1e39, 0.1, 2E3, -.5, 0012]");
    EXPECT_EQ(result.error, JsonError::None);
    EXPECT_EQ(Dump(result.tree.get()),
        "[i32:2147483647,i64:2147483648,i32:-2147483648,i64:-2147483649,f:1.5,i32:0,i32:1,"
        "i64:9223372036854775807,i32:0,f:0,f:0.100000001,f:2000,f:-0.5,i32:12,]");
}

TEST(JsonTextReader, DecodesEscapesInValuesAndNames)
{
    struct Case { const char* text; std::string tree; };
    const Case cases[] = {
        { R"(["a\u0041"])", "[\"aA\",]" },
        { R"(["\"\\\/\b\f\n\r\t"])", "[\"\"\\/\b\f\n\r\t\",]" },
        { R"(["\u00e9\u20AC"])", "[\"\xC3\xA9\xE2\x82\xAC\",]" },
        { R"(["\ud83c\udfdd"])", "[\"\xF0\x9F\x8F\x9D\",]" },
        // Half a surrogate pair has no UTF-8 form: the replacement character.
        { R"(["\ud800x", "\udc00"])", "[\"\xEF\xBF\xBDx\",\"\xEF\xBF\xBD\",]" },
        { R"(["\u0000"])", std::string("[\"\0\",]", 6) },
        { R"({"\n": 1, "a\"b": 2, "\u00e9": 3})", "{\"\n\":i32:1,\"a\"b\":i32:2,\"\xC3\xA9\":i32:3,}" },
        // Raw bytes, controls and UTF-8 included, are taken as they are.
        { "[\"\x01\xC3\xA9\t\"]", "[\"\x01\xC3\xA9\t\",]" },
    };
    for (const Case& c : cases) {
        auto result = ReadText(c.text);
        EXPECT_EQ(result.error, JsonError::None) << c.text;
        EXPECT_EQ(Dump(result.tree.get()), c.tree) << c.text;
        EXPECT_TRUE(result.log.empty()) << c.text;
    }
}

TEST(JsonTextReader, RecoversFromFaultsAndLogsEachWithItsLine)
{
    struct Case {
        std::string text;
        const char* tree;
        JsonError error;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "[1,2,]", "[i32:1,i32:2,]", JsonError::None, {} },
        { "[1,,2]", "[i32:1,i32:2,]", JsonError::SyntaxException, { Fault("Unnecessary ',' member separator", 0) } },
        { "[1 2]", "[i32:1,i32:2,]", JsonError::SyntaxException, { Fault(kMissingComma, 0) } },
        { "[\n1,\n,2]", "[i32:1,i32:2,]", JsonError::SyntaxException, { Fault("Unnecessary ',' member separator", 2) } },
        { "[1,tru,2]", "[i32:1,i32:2,]", JsonError::SyntaxException,
            { Fault(kValueExpected, 0), Fault(kMissingComma, 0), Fault(kValueExpected, 0), Fault(kMissingComma, 0),
                Fault(kValueExpected, 0) } },
        // The scanner stops a number at "+".
        { "[1e+5]", "[f:1,i32:5,]", JsonError::SyntaxException,
            { Fault(kMissingComma, 0), Fault(kValueExpected, 0), Fault(kMissingComma, 0) } },
        { "[\"a\\q\", 1]", "[i32:1,]", JsonError::SyntaxException, { Fault("Bad escape sequence in string", 0) } },
        { "[\"a\\u12\", 1]", "[i32:1,]", JsonError::SyntaxException, { Fault("Bad escape sequence in string", 0) } },
        { "[\"a\\", "[]", JsonError::SyntaxException, { Fault("Empty escape sequence in string", 0), Fault(kMissingComma, 0) } },
        { "{\"a\": 1, \"b\": 2, \"a\": 3}", "{\"a\":i32:3,\"b\":i32:2,}", JsonError::None, {} },
        { "{\"a\": 1,}", "{\"a\":i32:1,}", JsonError::None, {} },
        { "{,\"a\": 1}", "{\"a\":i32:1,}", JsonError::SyntaxException, { Fault("Unnecessary ',' array separator", 0) } },
        // A member without its colon ends the object; the members before it stay.
        { "[{\"a\": 1,\n\"b\" 2, \"c\": 3}, 4]", "[{\"a\":i32:1,},]", JsonError::SyntaxException,
            { Fault("Missing ':' after object member name", 1), Fault("Missing '}' or object member name", 1),
                Fault(kMissingComma, 1) } },
        { "{\"a\": 1", "{\"a\":i32:1,}", JsonError::UnexpectedFileEnd,
            { Fault(kMissingComma, 0), "[JsonTextReader]: Error: Unexpected file end." } },
        { "{1: 2}", "{}", JsonError::UnexpectedFileEnd,
            { Fault("Invalid object member name", 0), "[JsonTextReader]: Error: Unexpected file end." } },
        // After a bad value the next token is dropped unexamined, here the comma.
        { "{\"a\": x, \"b\": 2}", "{}", JsonError::UnexpectedFileEnd,
            { Fault(kValueExpected, 0), Fault(kMissingComma, 0), Fault("Invalid object member name", 0),
                "[JsonTextReader]: Error: Unexpected file end." } },
        { "{\"a\": tru, \"b\": 2}", "{\"b\":i32:2,}", JsonError::SyntaxException, { Fault(kValueExpected, 0) } },
        // The document ends at its first zero byte.
        { std::string("[1,2\0,3]", 8), "[i32:1,i32:2,]", JsonError::SyntaxException, { Fault(kMissingComma, 0) } },
        { "// lead\n[1, /* one\n two */ 2, /*/ 3, # ]", "[i32:1,i32:2,i32:3,]", JsonError::SyntaxException,
            { Fault(kValueExpected, 2) } },
        { "\"text\"", "<absent>", JsonError::SyntaxException,
            { "[JsonTextReader]: Error: A valid JSON document must be either an array or an object value." } },
        { "42", "<absent>", JsonError::SyntaxException,
            { "[JsonTextReader]: Error: A valid JSON document must be either an array or an object value." } },
    };
    for (const Case& c : cases) {
        auto result = ReadText(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_EQ(Dump(result.tree.get()), c.tree) << c.text;
        EXPECT_EQ(result.log, c.log) << c.text;
    }
}

TEST(JsonTextReader, TellsEncodingsByTheirByteOrderMarks)
{
    TempDir dir;
    dir.WriteFile("doc.json", "{\"name\": \"caf\xC3\xA9\", \"n\": [1,2]}");
    struct Case {
        const char* command;      // makes doc.out from doc.json
        int32_t encoding;
        JsonError error;
        const char* tree;
    };
    const Case cases[] = {
        { "(printf '\\357\\273\\277'; cat doc.json) > doc.out", JsonReader::EncodingUtf8, JsonError::None,
            "{\"name\":\"caf\xC3\xA9\",\"n\":[i32:1,i32:2,],}" },
        { "iconv -f UTF-8 -t UTF-16 doc.json > doc.out", JsonReader::EncodingUtf16LE, JsonError::UnexpectedFileEnd, "{}" },
        { "(printf '\\376\\377'; iconv -f UTF-8 -t UTF-16BE doc.json) > doc.out", JsonReader::EncodingUtf16BE,
            JsonError::SyntaxException, "<absent>" },
        { "iconv -f UTF-8 -t UTF-32 doc.json > doc.out", JsonReader::EncodingUtf32, JsonError::UnexpectedFileEnd, "{}" },
        { "(printf '\\0\\0\\376\\377'; iconv -f UTF-8 -t UTF-32BE doc.json) > doc.out", JsonReader::EncodingUtf32,
            JsonError::SyntaxException, "<absent>" },
        // UTF-16 without a mark looks like UTF-8 that ends after its first character.
        { "iconv -f UTF-8 -t UTF-16LE doc.json > doc.out", JsonReader::EncodingUtf8, JsonError::UnexpectedFileEnd, "{}" },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunCommand("cd '" + dir.Path().string() + "' && " + c.command), 0) << c.command;
        const std::string bytes = TempDir::ReadFile(dir / "doc.out");
        auto result = ReadText(bytes);
        EXPECT_EQ(result.encoding, c.encoding) << c.command;
        EXPECT_EQ(result.error, c.error) << c.command;
        EXPECT_EQ(Dump(result.tree.get()), c.tree) << c.command;
        const bool warned = !result.log.empty() && result.log[0] == "[JsonTextReader]: Warning: Unsupported JSON encoding.\n";
        EXPECT_EQ(warned, c.encoding != JsonReader::EncodingUtf8) << c.command;
    }

    // Four zero bytes: unsupported, with no message at all.
    auto zeros = ReadText(std::string(8, '\0'));
    EXPECT_EQ(zeros.tree, nullptr);
    EXPECT_EQ(zeros.error, JsonError::UnsupportedFormatException);
    EXPECT_EQ(zeros.encoding, JsonReader::EncodingNone);
    EXPECT_TRUE(zeros.log.empty());
}

TEST(JsonTextReader, ReadsWhatPythonWrites)
{
    TempDir dir;
    const std::string script =
        "import json, sys\n"
        "doc = {'name': 'caf\\u00e9 \\U0001F3DD \"q\" \\\\ /', 'ctl': '\\x01\\t\\n', 'n': [1, -2, 3.5, 2**40, -2**31],\n"
        "       'nested': [{'a': None, 'b': True, 'c': False}, [], {}], 'empty': '', '': 'no name',\n"
        "       'deep': [[[[[[1]]]]]], 'k\\u00e9y': {'x': 0.25}}\n"
        "variants = {'ascii_compact': dict(ensure_ascii=True), 'utf8_compact': dict(ensure_ascii=False),\n"
        "            'ascii_indent': dict(ensure_ascii=True, indent=2), 'utf8_tabs': dict(ensure_ascii=False, indent='\\t'),\n"
        "            'tight': dict(separators=(',', ':'))}\n"
        "for name, options in variants.items():\n"
        "    with open(sys.argv[1] + '/' + name + '.json', 'w', encoding='utf-8') as f:\n"
        "        json.dump(doc, f, **options)\n";
    dir.WriteFile("make.py", script);
    ASSERT_EQ(RunCommand("python3 '" + (dir / "make.py") + "' '" + dir.Path().string() + "'"), 0);

    const std::string expected =
        "{\"name\":\"caf\xC3\xA9 \xF0\x9F\x8F\x9D \"q\" \\ /\",\"ctl\":\"\x01\t\n\",\"n\":[i32:1,i32:-2,f:3.5,"
        "i64:1099511627776,i32:-2147483648,],\"nested\":[{\"a\":null,\"b\":true,\"c\":false,},[],{},],"
        "\"empty\":\"\",\"\":\"no name\",\"deep\":[[[[[[i32:1,],],],],],],\"k\xC3\xA9y\":{\"x\":f:0.25,},}";
    for (const char* name : { "ascii_compact", "utf8_compact", "ascii_indent", "utf8_tabs", "tight" }) {
        const std::string text = TempDir::ReadFile(dir / (std::string(name) + ".json"));
        ASSERT_FALSE(text.empty()) << name;
        auto result = ReadText(text);
        EXPECT_EQ(result.error, JsonError::None) << name;
        EXPECT_TRUE(result.log.empty()) << name;
        EXPECT_EQ(Dump(result.tree.get()), expected) << name;
    }
}

TEST(JsonTextReader, RefusesNestingBeyondTheLimitAndReadsOn)
{
    const int limit = JsonReader::MaxDepth;
    auto exact = ReadText(std::string(limit, '[') + std::string(limit, ']'));
    EXPECT_EQ(exact.error, JsonError::None);

    // The too-deep value is skipped whole; its siblings are kept.
    auto deep = ReadText("[1, " + std::string(limit, '[') + std::string(limit, ']') + ", 2]");
    EXPECT_EQ(deep.error, JsonError::SyntaxException);
    EXPECT_EQ(deep.log, std::vector<std::string> { Fault("Arrays and objects nested too deep", 0) });
    ASSERT_NE(deep.tree, nullptr);
    EXPECT_EQ(deep.tree->AsArray()->GetCount(), 3);
    EXPECT_EQ(deep.tree->AsArray()->GetAt(2)->ToInt(), 2);

    // Hostile input of any depth, closed or not, ends without exhausting the stack.
    auto open = ReadText(std::string(300000, '['));
    EXPECT_NE(open.error, JsonError::None);
    std::string objects;
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    auto result = ReadText(objects);
    EXPECT_NE(result.error, JsonError::None);
}

TEST(JsonTextReader, NeverCrashesOnATruncatedDocument)
{
    // Every length of a small save, and a spread of lengths of a large one.
    struct Case { int32_t records; size_t step; };
    for (const Case& c : { Case { 12, 1 }, Case { 400, 2999 } }) {
        MemoryStream stream;
        ASSERT_TRUE(JsonTextWriter::WriteStream(MakeSaveLikeTree(c.records).get(), &stream));
        const std::string text = BytesOf(stream);
        LogRecorder quiet;
        JsonTextReader reader;
        for (size_t length = 1; length < text.size(); length += c.step) {
            auto cut = StreamOf(text.substr(0, length));
            reader.Read(cut.get(), 0);
            ASSERT_NE(reader.GetError(), JsonError::None) << length;
            quiet.Clear();
        }
    }
}

TEST(JsonTextReader, ReportsStreamsItCannotRead)
{
    LogRecorder log;
    JsonTextReader reader;
    auto empty = StreamOf("", "empty.json");
    EXPECT_EQ(reader.Read(empty.get(), 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileNotFoundException);
    MemoryStream writeOnly;
    EXPECT_EQ(reader.Read(&writeOnly, 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileNotFoundException);
    auto moved = StreamOf("[1]", "moved.json");
    moved->Seek(1);
    EXPECT_EQ(reader.Read(moved.get(), 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileReadException);
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "[JsonTextReader] Error: Failed opening a file 'empty.json'.\n",
            "[JsonTextReader] Error: Failed opening an empty file.\n",
            "[JsonTextReader] Error: Failed reading a file 'moved.json'.\n",
        }));

    // The text reader reads text whatever the first byte says.
    auto spaced = StreamOf(" [true]");
    EXPECT_EQ(Dump(reader.Read(spaced.get(), 0).get()), "[true,]");
    EXPECT_EQ(reader.GetError(), JsonError::None);
}

TEST(JsonTextReader, RecordsOfOneDocumentShareTheirMemberNames)
{
    const TextResult read = ReadText(R"([ { "kind": 1, "x": 2 }, { "x": 3, "kind": 4 }, { "k\u0069nd": 5 } ])");
    ASSERT_NE(read.tree, nullptr);
    const JsonArrayCollection* records = read.tree->AsArray();
    ASSERT_EQ(records->GetCount(), 3);
    const auto first = records->GetAt(0)->AsObject()->GetMembers();
    const auto second = records->GetAt(1)->AsObject()->GetMembers();
    const auto third = records->GetAt(2)->AsObject()->GetMembers();
    // One record per distinct name, whether it was written with escapes or not.
    EXPECT_EQ(&first[0].GetName(), &second[1].GetName());
    EXPECT_EQ(&first[1].GetName(), &second[0].GetName());
    EXPECT_EQ(&first[0].GetName(), &third[0].GetName());
    EXPECT_EQ(first[0].GetName(), "kind");
    EXPECT_EQ(records->GetAt(2)->AsObject()->Find("kind")->ToInt(), 5);
}

TEST(JsonTextReader, ARepeatedNameKeepsItsPlaceAndTakesTheLastValueInLargeObjectsToo)
{
    for (const int32_t members : { 3, 40 }) {
        std::string text = "{";
        for (int32_t i = 0; i < members; ++i)
            text += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        text += "\"m1\": \"again\", \"last\": true }";
        const TextResult read = ReadText(text);
        ASSERT_NE(read.tree, nullptr) << members;
        const JsonObjectCollection* object = read.tree->AsObject();
        ASSERT_EQ(object->GetCount(), members + 1) << members;
        EXPECT_EQ(object->GetMembers()[1].GetName(), "m1") << members;
        EXPECT_EQ(object->Find("m1")->GetStringRef(), "again") << members;
        EXPECT_EQ(object->GetMembers()[members].GetName(), "last") << members;
        for (int32_t i = 0; i < members; ++i) {
            const std::string name = "m" + std::to_string(i);
            if (i != 1)
                EXPECT_EQ(object->Find(StringViewT<char>(name.data(), int32_t(name.size())))->ToInt(), i) << members;
        }
    }
}
