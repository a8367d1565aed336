#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/json/tests/JsonReaderTestUtils.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Kest;
using namespace Kest::Testing;

namespace {

std::string WriteText(const JsonObject* root, int32_t flags = 0, JsonError* code = nullptr)
{
    MemoryStream stream;
    JsonTextWriter writer;
    writer.Write(root, &stream, flags);
    if (code)
        *code = writer.GetError();
    return BytesOf(stream);
}

std::unique_ptr<JsonObjectCollection> Nested()
{
    auto root = JsonObjectCollection::Create();
    auto* a = root->Insert("a", JsonArrayCollection::Create());
    a->Append(JsonObject::Create(int32_t(1)));
    a->Append(JsonObject::Create(int32_t(2)));
    root->Insert("b", JsonObjectCollection::Create());
    return root;
}

}

TEST(JsonTextWriter, IndentsWithTabsAndKeepsScalarArraysOnOneLine)
{
    auto root = Nested();
    EXPECT_EQ(WriteText(root.get()), "{\n\t\"a\": [1,2],\n\t\"b\": {\n\t}\n}");

    // Arrays of containers put each item on its own line; the first item decides.
    auto rows = JsonArrayCollection::Create();
    rows->Append(Nested());
    auto* inner = rows->Append(JsonArrayCollection::Create());
    inner->Append(JsonObject::Create(true));
    rows->Append(JsonObject::Create("x"));
    EXPECT_EQ(WriteText(rows.get()),
        "[\n"
        "\t{\n\t\t\"a\": [1,2],\n\t\t\"b\": {\n\t\t}\n\t},\n"
        "\t[true],\n"
        "\t\"x\"\n"
        "]");

    // A scalar array whose later items are containers keeps them inline.
    auto mixed = JsonArrayCollection::Create();
    mixed->Append(JsonObject::Create(int32_t(1)));
    mixed->Append(JsonObjectCollection::Create());
    EXPECT_EQ(WriteText(mixed.get()), "[1,{\n\t}]");

    EXPECT_EQ(WriteText(JsonArrayCollection::Create().get()), "[]");
    EXPECT_EQ(WriteText(JsonObjectCollection::Create().get()), "{\n}");
}

TEST(JsonTextWriter, CompactFlagDropsLineFeedsAndTabs)
{
    auto root = Nested();
    EXPECT_EQ(WriteText(root.get(), JsonTextWriter::FlagCompact), "{\"a\": [1,2],\"b\": {}}");
}

TEST(JsonTextWriter, WritesScalarsInTheirTextForms)
{
    struct Case { std::unique_ptr<JsonObject> node; const char* text; };
    Case cases[] = {
        { JsonObject::Create(), "null" },
        { JsonObject::Create(true), "true" },
        { JsonObject::Create(false), "false" },
        { JsonObject::Create(int32_t(-2147483647 - 1)), "-2147483648" },
        { JsonObject::Create(std::numeric_limits<int64_t>::min()), "-9223372036854775808" },
        { JsonObject::Create(0.1f), "0.100000" },
        { JsonObject::Create(-2.5f), "-2.500000" },
        { JsonObject::Create(std::nanf("")), "NaN" },
        { JsonObject::Create(std::numeric_limits<float>::infinity()), "inf" },
        { JsonObject::Create(ObjectId(0x5F5E1000u, 0x7F5204u, 0, 1)), "\"5f5e10007f52040000000001\"" },
        { JsonObject::Create("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"" },
        { JsonObject::Create("\b\t\n\f\r"), "\"\\b\\t\\n\\f\\r\"" },
        { JsonObject::Create("\x01\x1F\x7F\xC3\xA9"), "\"\x01\x1F\x7F\xC3\xA9\"" },
        // A zero byte would end the document for a reader: always escaped.
        { JsonObject::Create(StringViewT<char>("a\0b", 3)), "\"a\\u0000b\"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteText(c.node.get()), c.text) << Dump(c.node.get());

    auto controls = JsonObject::Create("\x01\x1F\n");
    EXPECT_EQ(WriteText(controls.get(), JsonTextWriter::FlagEscapeControls), "\"\\u0001\\u001f\\n\"");
}

TEST(JsonTextWriter, EscapesNamesSoAnyNameReadsBack)
{
    const std::string names[] = {
        "plain", "", "quote\"d", "back\\slash", "line\nfeed", "tab\there", "\x01" "ctl",
        std::string("zero\0byte", 9), "caf\xC3\xA9", "\xF0\x9F\x8F\x9D", "/slash",
    };
    auto root = JsonObjectCollection::Create();
    int32_t value = 0;
    for (const std::string& name : names)
        root->Insert(StringViewT<char>(name.data(), static_cast<int32_t>(name.size())), JsonObject::Create(value++));

    for (int32_t flags : { 0, int32_t(JsonTextWriter::FlagCompact | JsonTextWriter::FlagEscapeControls) }) {
        JsonError error = JsonError::None;
        const std::string text = WriteText(root.get(), flags, &error);
        EXPECT_EQ(error, JsonError::None);
        auto back = JsonTextReader::ReadStream(StreamOf(text).get(), &error);
        EXPECT_EQ(error, JsonError::None) << text;
        EXPECT_EQ(Dump(back.get()), Dump(root.get())) << text;
    }

    // Another JSON implementation reads the same names (strict JSON has no
    // raw control characters in texts, hence the escaping flag).
    TempDir dir;
    dir.WriteFile("names.json", WriteText(root.get(), JsonTextWriter::FlagEscapeControls));
    const std::string script =
        "import json, sys\n"
        "doc = json.load(open(sys.argv[1], encoding='utf-8', newline=''))\n"
        "want = ['plain', '', 'quote\"d', 'back\\\\slash', 'line\\nfeed', 'tab\\there', '\\x01ctl',\n"
        "        'zero\\x00byte', 'caf\\u00e9', '\\U0001F3DD', '/slash']\n"
        "sys.exit(0 if list(doc.keys()) == want and list(doc.values()) == list(range(len(want))) else 1)\n";
    dir.WriteFile("check.py", script);
    EXPECT_EQ(RunCommand("python3 '" + (dir / "check.py") + "' '" + (dir / "names.json") + "'"), 0);
}

TEST(JsonTextWriter, FailsOnStreamsThatCannotBeWritten)
{
    LogRecorder log;
    auto root = Nested();
    MemoryStream readOnly("x", 1);
    JsonError error = JsonError::None;
    EXPECT_FALSE(JsonTextWriter::WriteStream(root.get(), &readOnly, &error));
    EXPECT_EQ(error, JsonError::FileWriteException);
    EXPECT_EQ(BytesOf(readOnly), "x");

    TempDir dir;
    EXPECT_FALSE(JsonTextWriter::WriteFile(root.get(), StringT<char>((dir / "no/such/dir.json").c_str()), &error));
    EXPECT_EQ(error, JsonError::FileWriteException);
    EXPECT_EQ(log.Lines(),
        std::vector<std::string>(2, "[JsonTextWriter] Error: Failed opening a file for write.\n"));

    // A stream with an error text from before fails the write; what was
    // written stays.
    MemoryStream failed;
    failed.Seek(3);
    EXPECT_FALSE(JsonTextWriter::WriteStream(root.get(), &failed, &error));
    EXPECT_EQ(error, JsonError::FileWriteException);
    EXPECT_FALSE(BytesOf(failed).empty());

    ASSERT_TRUE(JsonTextWriter::WriteFile(root.get(), StringT<char>((dir / "ok.json").c_str()), &error));
    EXPECT_EQ(error, JsonError::None);
    EXPECT_EQ(TempDir::ReadFile(dir / "ok.json"), "{\n\t\"a\": [1,2],\n\t\"b\": {\n\t}\n}");
}

TEST(JsonTextWriter, OutputReadsBackToTheSameText)
{
    auto tree = MakeSaveLikeTree(50);
    const std::string first = WriteText(tree.get());
    JsonError error = JsonError::None;
    auto back = JsonTextReader::ReadStream(StreamOf(first).get(), &error);
    ASSERT_EQ(error, JsonError::None);
    EXPECT_EQ(WriteText(back.get()), first);

    // Python reads it as the same document.
    TempDir dir;
    dir.WriteFile("save.json", first);
    const std::string script =
        "import json, sys\n"
        "doc = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "o = doc['objects']\n"
        "ok = len(o) == 50 and o[10]['type'] == 'house' and o[10]['ratio'] == 10 / 8 and o[10]['level'] == 10 << 10\n"
        "ok = ok and doc['coins'] == 5000000000 and doc['player'] == 'Ann \"the builder\" \\u00e9'\n"
        "ok = ok and doc['_id'] == '5f5e10007f52040000000001' and o[3]['stock'] == ['well', 'road', 'house']\n"
        "sys.exit(0 if ok else 1)\n";
    dir.WriteFile("check.py", script);
    EXPECT_EQ(RunCommand("python3 '" + (dir / "check.py") + "' '" + (dir / "save.json") + "'"), 0);
}
