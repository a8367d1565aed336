#include "engine/io/MemoryStream.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonValueTextWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using Kest::StringT;
using Kest::Json::TextWriter;
using Kest::Json::Value;

namespace {

std::string Str(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

// Records the calls a value makes, to check the order Value::Write produces.
class RecordingWriter : public Kest::Json::Writer {
public:
    void BeginArray() override { calls += "["; }
    void BeginObject() override { calls += "{"; }
    void EndArray() override { calls += "]"; }
    void EndObject() override { calls += "}"; }
    void Key(Kest::StringViewT<char> name) override { calls += "K(" + std::string(name.data(), name.size()) + ")"; }
    void Null() override { calls += "N"; }
    void String(Kest::StringViewT<char> text) override { calls += "S(" + std::string(text.data(), text.size()) + ")"; }
    void Double(double value) override { calls += "D(" + std::to_string(value) + ")"; }
    void Int64(int64_t value) override { calls += "I(" + std::to_string(value) + ")"; }
    void Bool(bool value) override { calls += value ? "T" : "F"; }
    void Separator() override { calls += ","; }

    std::string calls;
};

}

TEST(JsonValueWriter, NoneElementsAreDroppedNullsWritten)
{
    Value array;
    array.Append(Value());
    array.Append(Value(nullptr));
    array.Append(Value(1));
    EXPECT_EQ(Str(array.ToString(false)), "[null,1]");

    Value object;
    object["gone"];   // none
    object["kept"] = nullptr;
    EXPECT_EQ(Str(object.ToString(false)), "{\"kept\":null}");

    EXPECT_EQ(Str(Value().ToString(false)), "null");   // none at the top
}

TEST(JsonValueWriter, CallsComeInDocumentOrder)
{
    Value value;
    value["a"].Append(Value(true));
    value["a"].Append(Value());
    value["a"].Append(Value(2.5));
    value["a"].Append(Value("s"));
    value["a"].Append(Value(int64_t { -3 }));
    RecordingWriter writer;
    value.Write(writer);
    EXPECT_EQ(writer.calls, "{K(a)[T,D(2.500000),S(s),I(-3)]}");
}

TEST(JsonValueWriter, PrettyObjectLayout)
{
    Value value;
    value["a"] = 1;
    EXPECT_EQ(Str(value.ToString(true)), "{\n    \"a\": 1\n}");
}

TEST(JsonValueWriter, PrettyNestedLayout)
{
    Value value;
    value.Append(Value(1));
    Value inner;
    inner["k"] = "v";
    value.Append(inner);
    value.Append(Value::MakeArray());
    EXPECT_EQ(Str(value.ToString(true)),
        "[\n"
        "    1,\n"
        "    {\n"
        "        \"k\": \"v\"\n"
        "    },\n"
        "    [\n"
        "        \n"
        "    ]\n"
        "]");
}

TEST(JsonValueWriter, EmptyContainers)
{
    EXPECT_EQ(Str(Value::MakeArray().ToString(false)), "[]");
    EXPECT_EQ(Str(Value::MakeObject().ToString(false)), "{}");
    // Pretty output still breaks and indents an empty container.
    EXPECT_EQ(Str(Value::MakeArray().ToString(true)), "[\n    \n]");
    EXPECT_EQ(Str(Value::MakeObject().ToString(true)), "{\n    \n}");
}

TEST(JsonValueWriter, CompactOutputHasNoBlanksOrBreaks)
{
    Value value;
    value["list"].Append(Value(1));
    value["list"].Append(Value(2));
    value["o"]["p"] = false;
    const std::string text = Str(value.ToString(false));
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << text;
}

TEST(JsonValueWriter, Scalars)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { Value value; const char* text; };
    const Case cases[] = {
        { Value(true), "true" },
        { Value(false), "false" },
        { Value(nullptr), "null" },
        { Value(int64_t { -9223372036854775807 - 1 }), "-9223372036854775808" },
        { Value(0), "0" },
        { Value(1.5), "1.500000" },
        { Value(-0.0000001), "-0.000000" },
        { Value(1e7), "10000000.000000" },
        { Value(std::numeric_limits<double>::quiet_NaN()), "NaN" },
        { Value(inf), "Infinity" },
        { Value(-inf), "-Infinity" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.value.ToString(false)), c.text);
}

TEST(JsonValueWriter, StringEscapes)
{
    struct Case { std::string text; std::string written; };
    const Case cases[] = {
        { "a/b", "\"a\\/b\"" },
        { "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\"" },
        { "say \"hi\"", "\"say \\\"hi\\\"\"" },
        { "back\\slash", "\"back\\\\slash\"" },
        { "\x01\x1F\x7F", "\"\x01\x1F\x7F\"" },               // other control bytes as themselves
        { std::string("a\0b", 3), std::string("\"a\0b\"", 5) },  // and zero bytes too
        { "caf\xC3\xA9", "\"caf\xC3\xA9\"" },                  // UTF-8 unchanged
    };
    for (const Case& c : cases) {
        const Value value(StringT<char>(c.text.data(), static_cast<int32_t>(c.text.size())));
        EXPECT_EQ(Str(value.ToString(false)), c.written);
    }

    // Names are escaped like strings.
    Value object;
    object["a/\"b"] = 1;
    EXPECT_EQ(Str(object.ToString(false)), "{\"a\\/\\\"b\":1}");
}

TEST(JsonValueWriter, WritesStraightIntoTheGivenStream)
{
    Kest::MemoryStream stream;
    stream.WriteString(StringT<char>("x="));
    TextWriter writer(&stream, false);
    writer.BeginArray();
    writer.Int64(1);
    writer.Separator();
    writer.String(StringT<char>("y"));
    writer.EndArray();
    EXPECT_EQ(writer.GetDepth(), 0);
    const auto& bytes = stream.GetBuffer();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count())), "x=[1,\"y\"]");
}

TEST(JsonValueWriter, KeyInPrettyModeHasOneBlank)
{
    Kest::MemoryStream stream;
    TextWriter writer(&stream, true);
    writer.Key(StringT<char>("k"));
    writer.Int64(5);
    const auto& bytes = stream.GetBuffer();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count())), "\"k\": 5");
}
