#include "engine/io/File.h"
#include "engine/json/JsonBinaryWriter.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/json/tests/JsonReaderTestUtils.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace Kest;
using namespace Kest::Testing;

TEST(JsonReader, FirstByteChoosesBinaryOrText)
{
    struct Case { std::string bytes; const char* tree; JsonError error; int32_t encoding; };
    const Case cases[] = {
        { FromHex("20 01 03"), "[true,]", JsonError::None, JsonReader::EncodingNone },
        { FromHex("24 01 10 01 61 84 00"), "{\"a\":\"a\",}", JsonError::None, JsonReader::EncodingNone },
        { "[true]", "[true,]", JsonError::None, JsonReader::EncodingUtf8 },
        { "{\"a\": \"a\"}", "{\"a\":\"a\",}", JsonError::None, JsonReader::EncodingUtf8 },
        // Leading tabs and line feeds are text; a leading blank is the tag of an array.
        { "\t\n[true]", "[true,]", JsonError::None, JsonReader::EncodingUtf8 },
        { " [true]", "[]", JsonError::SyntaxException, JsonReader::EncodingNone },
        // 0x27 is an object with an eight-byte count, which runs past the end here.
        { "'[true]'", "<absent>", JsonError::UnexpectedFileEnd, JsonReader::EncodingNone },
        { "\xEF\xBB\xBF[true]", "[true,]", JsonError::None, JsonReader::EncodingUtf8 },
        { "(1)", "<absent>", JsonError::SyntaxException, JsonReader::EncodingUtf8 },
    };
    for (const Case& c : cases) {
        auto stream = StreamOf(c.bytes);
        JsonReader reader;
        auto tree = reader.Read(stream.get(), 0);
        EXPECT_EQ(Dump(tree.get()), c.tree) << c.bytes;
        EXPECT_EQ(reader.GetError(), c.error) << c.bytes;
        EXPECT_EQ(reader.GetEncoding(), c.encoding) << c.bytes;
    }
}

TEST(JsonReader, NamesTheFaultKindOfTheReaderItUsed)
{
    LogRecorder log;
    JsonError code = JsonError::None;
    auto tree = JsonReader::ReadStream(StreamOf("[1,,2]").get(), &code);
    EXPECT_EQ(code, JsonError::SyntaxException);
    EXPECT_EQ(Dump(tree.get()), "[i32:1,i32:2,]");
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "[JsonTextReader] Unnecessary ',' member separator in line '0' \n",
            "[JsonReader] File reading problem: 'SyntaxException'.\n",
        }));

    log.Clear();
    tree = JsonReader::ReadStream(StreamOf(FromHex("20 03 08 01 08 02")).get(), &code);
    EXPECT_EQ(code, JsonError::UnexpectedFileEnd);
    EXPECT_EQ(Dump(tree.get()), "[i64:1,i64:2,]");
    EXPECT_EQ(log.Lines(), std::vector<std::string> { "[JsonReader] File reading problem: 'UnexpectedFileEnd'.\n" });

    EXPECT_STREQ(GetJsonErrorName(static_cast<JsonError>(10)), "UnknownException");
}

TEST(JsonReader, ReportsStreamsItCannotRead)
{
    LogRecorder log;
    JsonReader reader;
    auto empty = StreamOf("", "empty.json");
    EXPECT_EQ(reader.Read(empty.get(), 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileReadException);
    MemoryStream writeOnly;
    EXPECT_EQ(reader.Read(&writeOnly, 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileNotFoundException);
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "[JsonReader] Error: Failed reading a file 'empty.json'.\n",
            "[JsonReader] Error: Failed opening an empty file.\n",
        }));

    // The stream is rewound before the chosen reader takes it.
    auto moved = StreamOf("[7]");
    moved->Seek(2);
    EXPECT_EQ(Dump(reader.Read(moved.get(), 0).get()), "[i32:7,]");
    EXPECT_EQ(reader.GetError(), JsonError::None);

    // Nothing to read: no reader at all, and the code is left alone.
    JsonError code = JsonError::SyntaxException;
    EXPECT_EQ(JsonReader::ReadMemory("[1]", 0, &code), nullptr);
    EXPECT_EQ(code, JsonError::SyntaxException);
    EXPECT_EQ(Dump(JsonReader::ReadMemory("[1]", 3, &code).get()), "[i32:1,]");
    EXPECT_EQ(code, JsonError::None);
}

TEST(JsonReader, ReadsFilesInEitherForm)
{
    TempDir dir;
    auto tree = MakeSaveLikeTree(5);
    const std::string textPath = dir / "save.json";
    const std::string binaryPath = dir / "save.bjson";
    ASSERT_TRUE(JsonTextWriter::WriteFile(tree.get(), StringT<char>(textPath.c_str())));
    ASSERT_TRUE(JsonBinaryWriter::WriteFile(tree.get(), StringT<char>(binaryPath.c_str())));

    JsonError code = JsonError::SyntaxException;
    auto fromBinary = JsonReader::ReadFile(StringT<char>(binaryPath.c_str()), &code);
    EXPECT_EQ(code, JsonError::None);
    EXPECT_EQ(Dump(fromBinary.get(), true), Dump(tree.get(), true));

    auto fromText = JsonReader::ReadFile(StringT<char>(textPath.c_str()), &code);
    EXPECT_EQ(code, JsonError::None);
    // Text keeps no object ids: they come back as their 24-digit strings.
    EXPECT_EQ(Str(fromText->AsObject()->Find("_id")->GetStringRef()), "5f5e10007f52040000000001");
    EXPECT_EQ(fromText->AsObject()->Find("objects")->AsArray()->GetCount(), 5);
    MemoryStream again;
    ASSERT_TRUE(JsonTextWriter::WriteStream(fromText.get(), &again));
    EXPECT_EQ(BytesOf(again), TempDir::ReadFile(textPath));

    LogRecorder log;
    JsonReader reader;
    EXPECT_EQ(reader.Read(StringViewT<char>((dir / "missing.json").c_str())), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileNotFoundException);
    EXPECT_EQ(JsonReader::ReadFile(StringT<char>((dir / "missing.json").c_str()), &code), nullptr);
    EXPECT_EQ(code, JsonError::FileNotFoundException);
}

TEST(JsonReader, NodeFactoriesMakeScalarNodes)
{
    EXPECT_EQ(JsonReader::NewBool(true)->GetType(), JsonType::Bool);
    EXPECT_TRUE(JsonReader::NewBool(true)->ToBool());
    EXPECT_EQ(JsonReader::NewInt(-5)->GetType(), JsonType::Int);
    EXPECT_EQ(JsonReader::NewInt(-5)->ToInt(), -5);
    StringT<char> text("copied");
    auto node = JsonReader::NewString(text);
    text = "changed";
    EXPECT_EQ(node->GetType(), JsonType::String);
    EXPECT_EQ(Str(node->GetStringRef()), "copied");
}

TEST(JsonReader, AReaderCanBeUsedForOneDocumentAfterAnother)
{
    LogRecorder log;
    JsonReader reader;
    EXPECT_NE(reader.Read(StreamOf("[\n\n,1]").get(), 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::SyntaxException);
    EXPECT_EQ(Dump(reader.Read(StreamOf(FromHex("20 01 08 05")).get(), 0).get()), "[i64:5,]");
    EXPECT_EQ(reader.GetError(), JsonError::None);
    EXPECT_EQ(reader.GetEncoding(), JsonReader::EncodingNone);
    // Line numbers start again at 0 for every document.
    log.Clear();
    EXPECT_NE(reader.Read(StreamOf("[,1]").get(), 0), nullptr);
    EXPECT_EQ(log.Lines().at(0), "[JsonTextReader] Unnecessary ',' member separator in line '0' \n");
    EXPECT_EQ(reader.GetEncoding(), JsonReader::EncodingUtf8);
}
