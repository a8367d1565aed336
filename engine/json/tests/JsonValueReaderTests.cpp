#include "engine/io/MemoryStream.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonValueTextReader.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using Kest::StringT;
using Kest::Json::TextReader;
using Kest::Json::Value;
using Type = Kest::Json::Value::Type;

namespace {

std::string Str(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

StringT<char> Text(const std::string& text)
{
    return StringT<char>(text.data(), static_cast<int32_t>(text.size()));
}

struct Outcome {
    Value value;
    int32_t error { 0 };
    std::string errorText;
};

Outcome ParseText(const std::string& text)
{
    Kest::MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    TextReader reader(&stream);
    Outcome outcome;
    outcome.value = reader.Read();
    outcome.error = reader.GetError();
    outcome.errorText = Str(reader.GetErrorText());
    return outcome;
}

std::string Nested(int depth, char open, char close, const std::string& inner)
{
    return std::string(static_cast<size_t>(depth), open) + inner + std::string(static_cast<size_t>(depth), close);
}

}

TEST(JsonValueReader, ReadsTheSevenCharacterObjectBack)
{
    const Value value = Value::Parse(StringT<char>("{\"a\":1}"));
    ASSERT_TRUE(value.IsObject());
    EXPECT_EQ(value.Size(), 1);
    EXPECT_TRUE(value.Find("a").IsInt());
    EXPECT_EQ(value.Find("a").AsInt64(), 1);
    EXPECT_EQ(Str(value.ToString(false)), "{\"a\":1}");
}

TEST(JsonValueReader, Scalars)
{
    struct Case { const char* text; Type type; const char* asString; };
    const Case cases[] = {
        { "true", Type::Bool, "true" },
        { "false", Type::Bool, "false" },
        { "null", Type::Null, "" },
        { "1e+5", Type::Real, "100000.000000" },
        { "-0.5", Type::Real, "-0.500000" },
        { "2.5E-1", Type::Real, "0.250000" },
        { "007", Type::Int, "7" },
        { "-12", Type::Int, "-12" },
        { "9223372036854775807", Type::Int, "9223372036854775807" },
        { "12345678901234567890", Type::Int, "0" },    // 20 digits: too many
        { "-", Type::Int, "0" },
        { "\"\"", Type::String, "" },
        { "  \"a b\"  ", Type::String, "a b" },
        { "trueX", Type::Bool, "true" },                 // what follows a word is left
        { "1.5.3", Type::Real, "1.500000" },             // a second dot ends the number
        { "1e5e6", Type::Real, "100000.000000" },        // so does a second exponent
    };
    for (const Case& c : cases) {
        const Outcome outcome = ParseText(c.text);
        EXPECT_EQ(outcome.error, 0) << c.text;
        EXPECT_EQ(outcome.value.GetType(), c.type) << c.text;
        EXPECT_EQ(Str(outcome.value.AsString()), c.asString) << c.text;
    }
}

TEST(JsonValueReader, RealsAreReadInSinglePrecision)
{
    const Value value = Value::Parse(StringT<char>("0.1"));
    EXPECT_EQ(value.AsDouble(), static_cast<double>(0.1f));
}

TEST(JsonValueReader, Escapes)
{
    struct Case { const char* text; std::string expected; };
    const Case cases[] = {
        { R"("a\/b")", "a/b" },
        { R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t" },
        { R"("\u00e9")", "\xC3\xA9" },
        { R"("\u0041")", "A" },
        { R"("\u00E9x\u0041")", "\xC3\xA9xA" },
        { R"("\uD83D")", "\xED\xA0\xBD" },                        // a lone surrogate keeps its three bytes
        { R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80" },              // a pair becomes one character
        { R"("\u0000")", std::string("\0", 1) },
        { "\"raw\ttab\"", "raw\ttab" },                            // control bytes pass unescaped
    };
    for (const Case& c : cases) {
        const Outcome outcome = ParseText(c.text);
        EXPECT_EQ(outcome.error, 0) << c.text << ": " << outcome.errorText;
        EXPECT_EQ(Str(outcome.value.GetStringRef()), c.expected) << c.text;
    }
}

TEST(JsonValueReader, FaultsAndTheirTexts)
{
    struct Case { std::string text; const char* fault; };
    const Case cases[] = {
        { "[1 2]", "Whitespace expected." },
        { "[1", "Whitespace expected." },
        { "[1,", "Unexpected end of file." },
        { "[", "Unexpected end of file." },
        { "{", "Unexpected end of file." },
        { "{\"a\" 1}", "Missing ':' in property." },
        { "{\"a\"", "Missing ':' in property." },
        { "{\"a\":", "Unexpected end of file." },
        { "{\"a\":1 x}", "Whitespace expected." },
        { "{a:1}", "\" expected" },
        { "[trueX]", "Whitespace expected." },
        { "nul", "Value expected" },
        { "[,1]", "Value expected" },
        { ".5", "Value expected" },
        { "NaN", "Value expected" },
        { "\"abc", "Unexpected end of file." },
        { "\"abc\\", "Unexpected end of file." },
        { "\"\\x\"", "Bad escape sequence in a string." },
        { "\"\\u12G4\"", "Bad \\u sequence." },
        { "\"\\u12\"", "Bad \\u sequence." },
        { "\"\\u12", "Bad \\u sequence." },
        { "/x", "Value expected" },
    };
    for (const Case& c : cases) {
        const Outcome outcome = ParseText(c.text);
        EXPECT_EQ(outcome.error, TextReader::ErrorSyntax) << c.text;
        EXPECT_EQ(outcome.errorText, c.fault) << c.text;
        EXPECT_TRUE(outcome.value.IsNone()) << c.text;   // nothing partial survives
    }
}

TEST(JsonValueReader, LenientForms)
{
    Value value = Value::Parse(StringT<char>("[1,2,]"));
    ASSERT_EQ(value.Size(), 2);
    EXPECT_EQ(value.At(1).AsInt(), 2);

    value = Value::Parse(StringT<char>("{\"a\":1 \"b\":2}"));   // no comma between members
    EXPECT_EQ(value.Size(), 2);
    EXPECT_EQ(value.Find("b").AsInt(), 2);

    value = Value::Parse(StringT<char>("{\"a\":1,\"a\":2}"));
    EXPECT_EQ(value.Size(), 1);
    EXPECT_EQ(value.Find("a").AsInt(), 1);   // the first value stays
}

TEST(JsonValueReader, CommentsAndWhiteSpace)
{
    const char* text =
        "// leading comment\n"
        "{ /* block */ \"a\" : [ 1 , // after one\n 2 ] ,\r\n\t\v\f"
        "  \"b\" /*/ : null }";   // "/*/" is a whole comment
    const Outcome outcome = ParseText(text);
    ASSERT_EQ(outcome.error, 0) << outcome.errorText;
    EXPECT_EQ(outcome.value.Find("a").Size(), 2);
    EXPECT_TRUE(outcome.value.Find("b").IsNull());
}

TEST(JsonValueReader, CommentNeedsThreeBytesLeft)
{
    // "//" with nothing after it is not taken as a comment.
    EXPECT_EQ(ParseText("1").error, 0);
    const Outcome outcome = ParseText("//");
    EXPECT_EQ(outcome.error, TextReader::ErrorSyntax);
    EXPECT_EQ(outcome.errorText, "Value expected");
    EXPECT_EQ(ParseText("// x").error, 0);   // a whole comment: nothing to read
}

TEST(JsonValueReader, ByteOrderMarksAreSkipped)
{
    struct Case { std::string text; bool valid; };
    const Case cases[] = {
        { "\xEF\xBB\xBF[1]", true },
        { "\xFE\xFF[1]", true },
        { "\xFF\xFE[1]", true },
        { std::string("\xFF\xFE\0\0[1]", 7), true },
        { std::string("\0\0\xFE\xFF[1]", 7), true },
        { "\xEF\xBB[1]", false },
    };
    for (const Case& c : cases) {
        const Outcome outcome = ParseText(c.text);
        EXPECT_EQ(outcome.value.Size() == 1, c.valid) << outcome.errorText;
    }
    // A mark alone leaves nothing to read, and the cursor never runs past the text.
    EXPECT_TRUE(ParseText("\xFF\xFE").value.IsNone());
    EXPECT_EQ(ParseText("\xFF\xFE").error, 0);
}

TEST(JsonValueReader, EmptyAndUnreadableInputs)
{
    Outcome outcome = ParseText("");
    EXPECT_TRUE(outcome.value.IsNone());
    EXPECT_EQ(outcome.error, 0);
    outcome = ParseText(" \n\t ");
    EXPECT_TRUE(outcome.value.IsNone());
    EXPECT_EQ(outcome.error, 0);

    Kest::MemoryStream writeOnly;   // cannot be read
    TextReader reader(&writeOnly);
    EXPECT_EQ(reader.GetError(), TextReader::ErrorUnreadable);
    EXPECT_TRUE(reader.Read().IsNone());
    EXPECT_EQ(reader.GetError(), TextReader::ErrorUnreadable);

    TextReader noStream(nullptr);
    EXPECT_TRUE(noStream.Read().IsNone());
    EXPECT_EQ(noStream.GetError(), TextReader::ErrorUnreadable);

    int32_t kind = -1;
    StringT<char> text("stale");
    EXPECT_TRUE(Value::Parse(StringT<char>(), &kind, &text).IsNone());
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(text.empty());
}

TEST(JsonValueReader, SuccessiveDocumentsFromOneReader)
{
    const std::string text = "{\"a\":1} [2] 3\n\"four\"";
    Kest::MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    TextReader reader(&stream);
    EXPECT_EQ(reader.Read().Find("a").AsInt(), 1);
    EXPECT_EQ(reader.Read().At(0).AsInt(), 2);
    EXPECT_EQ(reader.Read().AsInt(), 3);
    EXPECT_EQ(Str(reader.Read().AsString()), "four");
    EXPECT_TRUE(reader.Read().IsNone());
    EXPECT_EQ(reader.GetError(), 0);
}

TEST(JsonValueReader, TheStreamIsNotNeededAfterConstruction)
{
    auto stream = std::make_unique<Kest::MemoryStream>("[1]", 3);
    TextReader reader(stream.get());
    stream.reset();
    EXPECT_EQ(reader.Read().Size(), 1);
}

TEST(JsonValueReader, NestingUpToTheLimitIsRead)
{
    const Outcome arrays = ParseText(Nested(TextReader::MaxDepth, '[', ']', "1"));
    ASSERT_EQ(arrays.error, 0) << arrays.errorText;
    const Value* level = &arrays.value;
    int depth = 0;
    while (level->IsArray()) {
        level = &level->At(0);
        ++depth;
    }
    EXPECT_EQ(depth, TextReader::MaxDepth);
    EXPECT_EQ(level->AsInt(), 1);
}

TEST(JsonValueReader, DeeperNestingIsASyntaxFaultNotACrash)
{
    const std::string objectOpen = "{\"a\":";
    std::string objects;
    for (int i = 0; i < TextReader::MaxDepth + 1; ++i)
        objects += objectOpen;
    objects += "1" + std::string(TextReader::MaxDepth + 1, '}');

    const std::string inputs[] = {
        Nested(TextReader::MaxDepth + 1, '[', ']', ""),
        Nested(1000000, '[', ']', ""),   // far past any stack
        std::string(1000000, '['),       // never closed
        objects,
    };
    for (const std::string& input : inputs) {
        const Outcome outcome = ParseText(input);
        EXPECT_EQ(outcome.error, TextReader::ErrorSyntax);
        EXPECT_EQ(outcome.errorText, "Nesting too deep.");
        EXPECT_TRUE(outcome.value.IsNone());
    }
}

TEST(JsonValueReader, ReadsWhatPythonWrites)
{
    Kest::Testing::TempDir dir;
    const std::string script = dir.WriteFile("make.py",
        "import json, sys\n"
        "doc = {'name': 'caf\\u00e9 \\u4e2d \\U0001F600', 'slash': 'a/b\\\\c\"d', 'ctl': '\\b\\f\\n\\r\\t',\n"
        "       'n': [1, -2, 3.5, 1e+20, True, False, None], 'nested': {'deep': [[{}], []]}}\n"
        "open(sys.argv[1], 'w', encoding='utf-8').write(json.dumps(doc, ensure_ascii=True))\n"
        "open(sys.argv[2], 'w', encoding='utf-8').write(json.dumps(doc, ensure_ascii=False, indent=4))\n");
    ASSERT_EQ(Kest::Testing::RunCommand("python3 " + script + " " + (dir / "ascii.json") + " " + (dir / "utf8.json")), 0);

    const Value ascii = Value::Parse(Text(Kest::Testing::TempDir::ReadFile(dir / "ascii.json")));
    const Value utf8 = Value::Parse(Text(Kest::Testing::TempDir::ReadFile(dir / "utf8.json")));
    ASSERT_TRUE(ascii.IsObject());
    EXPECT_TRUE(ascii == utf8);   // escaped and raw forms give the same text
    EXPECT_EQ(Str(ascii.Find("name").AsString()), "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80");
    EXPECT_EQ(Str(ascii.Find("slash").AsString()), "a/b\\c\"d");
    EXPECT_EQ(Str(ascii.Find("ctl").AsString()), "\b\f\n\r\t");
    const Value& n = ascii.Find("n");
    ASSERT_EQ(n.Size(), 7);
    EXPECT_EQ(n.At(1).AsInt(), -2);
    EXPECT_EQ(n.At(2).AsDouble(), 3.5);
    EXPECT_TRUE(n.At(3).IsReal());
    EXPECT_TRUE(n.At(4).AsBool());
    EXPECT_TRUE(n.At(6).IsNull());
    EXPECT_EQ(ascii.Find("nested").Find("deep").At(0).At(0).Size(), 0);
}

TEST(JsonValueReader, WrittenTextReadsBackEqual)
{
    Value value;
    value["text"] = "quote\" slash/ back\\ \x01 tab\t";
    value["list"].Append(Value(1));
    value["list"].Append(Value(nullptr));
    value["list"].Append(Value(-7.25));
    value["list"].Append(Value(false));
    value["empty"] = Value::MakeObject();
    value["emptyList"] = Value::MakeArray();
    for (bool pretty : { false, true }) {
        const Value back = Value::Parse(value.ToString(pretty));
        EXPECT_TRUE(back == value) << Str(value.ToString(pretty));
    }
}

TEST(JsonValueReader, EveryPrefixOfADocumentIsReadSafely)
{
    const std::string text =
        "\xEF\xBB\xBF/* c */{\"name\":\"caf\\u00e9\\uD83D\\uDE00\",\"list\":[1,-2.5e+3,true,false,null,"
        "{\"deep\":[[\"x\\\"y\"]]}],// tail\n\"n\":-0}";
    const Value whole = Value::Parse(Text(text));
    ASSERT_TRUE(whole.IsObject());
    for (size_t length = 0; length < text.size(); ++length) {
        const Outcome outcome = ParseText(text.substr(0, length));
        // A cut document is never taken for a whole one.
        EXPECT_FALSE(outcome.value == whole) << length;
        if (outcome.error != 0) {
            EXPECT_TRUE(outcome.value.IsNone()) << length;
        }
    }
}

TEST(JsonValueReader, ArbitraryBytesNeverBreakTheReader)
{
    // A fixed generator keeps the run reproducible.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<char>((state >> 16) & 0xFF);
    };
    const char alphabet[] = "{}[]\",:\\/*u0123456789.eE+-tfnrl aA\n";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = 1 + (static_cast<unsigned char>(next()) % 40);
        for (int i = 0; i < length; ++i) {
            const auto pick = static_cast<unsigned char>(next());
            text += pick < 200 ? alphabet[pick % (sizeof(alphabet) - 1)] : static_cast<char>(pick);
        }
        const Outcome outcome = ParseText(text);
        EXPECT_TRUE(outcome.error == 0 || outcome.error == TextReader::ErrorSyntax) << text;
        if (outcome.error != 0) {
            EXPECT_FALSE(outcome.errorText.empty()) << text;
        }
    }
}
