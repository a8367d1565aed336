#include "engine/json/JsonBinaryReader.h"
#include "engine/json/JsonBinaryWriter.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/json/tests/JsonReaderTestUtils.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Kest;
using namespace Kest::Testing;

namespace {

std::string WriteBinary(const JsonObject* root, JsonError* code = nullptr)
{
    MemoryStream stream;
    JsonBinaryWriter::WriteStream(root, &stream, code);
    return BytesOf(stream);
}

std::unique_ptr<JsonObject> ReadBinary(const std::string& bytes, JsonError& error)
{
    auto stream = StreamOf(bytes);
    JsonBinaryReader reader;
    auto root = reader.Read(stream.get(), 0);
    error = reader.GetError();
    return root;
}

}

TEST(JsonBinaryWriter, WritesTheNarrowestWidthForEachNumber)
{
    struct Case { std::unique_ptr<JsonObject> node; const char* bytes; };
    Case cases[] = {
        { JsonObject::Create(int32_t(127)), "08 7F" },
        { JsonObject::Create(int32_t(128)), "09 80 00" },
        { JsonObject::Create(int32_t(-128)), "08 80" },
        { JsonObject::Create(int32_t(-129)), "09 7F FF" },
        { JsonObject::Create(int32_t(32768)), "0A 00 80 00 00" },
        { JsonObject::Create(int64_t(1) << 31), "0B 00 00 00 80 00 00 00 00" },
        { JsonObject::Create(int64_t(INT32_MIN)), "0A 00 00 00 80" },
        { JsonObject::Create(int32_t(INT32_MIN)), "0A 00 00 00 80" },
        { JsonObject::Create(int64_t(-1)), "08 FF" },
        { JsonObject::Create(true), "03" },
        { JsonObject::Create(false), "01" },
        { JsonObject::Create(), "00" },
        { JsonObject::Create(1.5f), "0C 00 00 C0 3F" },
        { JsonObject::Create(""), "02" },
        { JsonObject::Create("ab"), "10 02 61 62" },
        { JsonObject::Create(ObjectId(0x5F5E1000u, 0x7F5204u, 0x0102, 1)), "80 5F 5E 10 00 7F 52 04 01 02 00 00 01" },
        { JsonObjectCollection::Create(), "24 00" },
        { JsonArrayCollection::Create(), "20 00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(WriteBinary(c.node.get())), c.bytes) << Dump(c.node.get());
}

TEST(JsonBinaryWriter, InternsRepeatedTextsAcrossNamesAndValues)
{
    auto one = JsonObjectCollection::Create();
    one->Insert("a", JsonObject::Create("a"));
    EXPECT_EQ(Hex(WriteBinary(one.get())), "24 01 10 01 61 84 00");

    // The empty name and value never enter the table.
    auto empty = JsonObjectCollection::Create();
    empty->Insert("", JsonObject::Create(""));
    EXPECT_EQ(Hex(WriteBinary(empty.get())), "24 01 02 02");

    // Two texts with the same hash are still different texts.
    ASSERT_EQ(HashText("Az"), HashText("BY"));
    auto clash = JsonArrayCollection::Create();
    for (const char* text : { "Az", "BY", "Az", "BY" })
        clash->Append(JsonObject::Create(text));
    EXPECT_EQ(Hex(WriteBinary(clash.get())), "20 04 10 02 41 7A 10 02 42 59 84 00 84 01");
}

TEST(JsonBinaryWriter, The129thDistinctTextIsReferencedWithTwoBytes)
{
    auto array = JsonArrayCollection::Create();
    for (int i = 0; i < 129; ++i)
        array->Append(JsonObject::Create(("s" + std::to_string(i)).c_str()));
    array->Append(JsonObject::Create("s128"));
    array->Append(JsonObject::Create("s127"));
    const std::string bytes = WriteBinary(array.get());
    EXPECT_EQ(Hex(bytes.substr(0, 3)), "21 83 00");   // 131 items need a two-byte count
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - 5)), "85 80 00 84 7F");
}

TEST(JsonBinaryWriter, MatchesTheCheckedInDocument)
{
    // The reference bytes were made by an independent encoder (encode_bjson.py
    // beside them) from the JSON text next to them.
    const std::string text = TempDir::ReadFile(JsonTestData() / "save_sample.json");
    const std::string expected = TempDir::ReadFile(JsonTestData() / "save_sample.bjson");
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(expected.empty());

    JsonError error = JsonError::None;
    auto tree = JsonTextReader::ReadStream(StreamOf(text).get(), &error);
    ASSERT_EQ(error, JsonError::None);
    EXPECT_EQ(Hex(WriteBinary(tree.get())), Hex(expected));

    // And the reference reads back as the same tree.
    auto back = JsonReader::ReadMemory(expected.data(), static_cast<int32_t>(expected.size()), &error);
    EXPECT_EQ(error, JsonError::None);
    EXPECT_EQ(Dump(back.get(), true), Dump(tree.get(), true));
}

TEST(JsonBinaryWriter, AgreesWithAnIndependentEncoderOnALargeDocument)
{
    TempDir dir;
    auto tree = MakeSaveLikeTree(300);
    // Object ids have no plain JSON form: leave them out for the comparison.
    tree->Remove("_id");
    for (const auto& record : tree->FindArray("objects")->GetItems())
        record->AsObject()->Remove("_id");
    ASSERT_TRUE(JsonTextWriter::WriteFile(tree.get(), StringT<char>((dir / "doc.json").c_str())));
    ASSERT_EQ(RunCommand("python3 '" + (JsonTestData() / "encode_bjson.py").string() + "' '" + (dir / "doc.json")
                  + "' '" + (dir / "doc.bjson") + "'"),
        0);
    EXPECT_EQ(Hex(WriteBinary(tree.get())), Hex(TempDir::ReadFile(dir / "doc.bjson")));
}

TEST(JsonBinaryWriter, FailsOnStreamsThatCannotBeWritten)
{
    auto tree = MakeSaveLikeTree(2);
    LogRecorder log;

    MemoryStream readOnly("abc", 3);
    JsonError error = JsonError::None;
    EXPECT_FALSE(JsonBinaryWriter::WriteStream(tree.get(), &readOnly, &error));
    EXPECT_EQ(error, JsonError::FileWriteException);
    EXPECT_EQ(BytesOf(readOnly), "abc");
    EXPECT_EQ(log.Lines(), std::vector<std::string> { "[JsonBinaryWriter] Error: Failed opening a file for write.\n" });

    // A stream that carries an error text from an earlier failure fails the
    // write at once: the root's tag and count go out, no member follows.
    MemoryStream failed;
    failed.Seek(5);
    ASSERT_FALSE(failed.GetError().empty());
    EXPECT_FALSE(JsonBinaryWriter::WriteStream(tree.get(), &failed, &error));
    EXPECT_EQ(error, JsonError::FileWriteException);
    EXPECT_EQ(Hex(BytesOf(failed)), "24 05");

    TempDir dir;
    EXPECT_FALSE(JsonBinaryWriter::WriteFile(tree.get(), StringT<char>((dir / "missing/dir/x.bjson").c_str()), &error));
    EXPECT_EQ(error, JsonError::FileWriteException);
}

TEST(JsonBinaryReader, ReadsEveryTagForm)
{
    struct Case { const char* bytes; const char* tree; };
    const Case cases[] = {
        { "04 FF", "i64:255" },
        { "05 FF FF", "i64:65535" },
        { "06 FF FF FF FF", "i64:4294967295" },
        { "07 FF FF FF FF FF FF FF FF", "i64:-1" },
        { "08 FF", "i64:-1" },
        { "09 00 80", "i64:-32768" },
        { "0B 00 00 00 80 00 00 00 00", "i64:2147483648" },
        { "0C 00 00 C0 3F", "f:1.5" },
        { "0D 9A 99 99 99 99 99 B9 3F", "f:0.100000001" },   // the float nearest to 0.1
        { "00", "null" },
        { "01", "false" },
        { "03", "true" },
        { "02", "\"\"" },
        { "80 5F 5E 10 00 7F 52 04 00 00 00 00 01", "id:5f5e10007f52040000000001" },
        { "20 03 08 01 10 01 78 84 00", "[i64:1,\"x\",\"x\",]" },
        { "21 02 00 03 01", "[true,false,]" },                 // a two-byte count
        { "22 FF FF FF FF", "[]" },                            // a negative count is no items
        { "24 02 10 01 6B 03 84 00 01", "{\"k\":false,}" },   // a repeated name keeps its place, takes the later value
        { "24 01 02 08 05", "{\"\":i64:5,}" },
        { "24 02 02 03 02 01", "{\"\":false,}" },                // the empty name twice is one member
    };
    for (const Case& c : cases) {
        JsonError error = JsonError::None;
        auto tree = ReadBinary(FromHex(c.bytes), error);
        EXPECT_EQ(error, JsonError::None) << c.bytes;
        EXPECT_EQ(Dump(tree.get()), c.tree) << c.bytes;
    }

    // A one-byte length is unsigned: 10 FF is a text of 255 bytes.
    JsonError error = JsonError::None;
    auto text = ReadBinary(FromHex("10 FF") + std::string(255, 'q'), error);
    EXPECT_EQ(error, JsonError::None);
    EXPECT_EQ(Str(text->GetStringRef()), std::string(255, 'q'));
}

TEST(JsonBinaryReader, DamagedDocumentsGiveWhatWasReadAndTheFaultKind)
{
    struct Case { const char* bytes; const char* tree; JsonError error; };
    const Case cases[] = {
        { "0E", "<absent>", JsonError::SyntaxException },
        { "7F", "<absent>", JsonError::SyntaxException },
        { "20 02 08 01 0E", "[i64:1,]", JsonError::SyntaxException },
        // Cut inside the third item of an array root.
        { "20 03 08 01 08 02 09 00", "[i64:1,i64:2,]", JsonError::UnexpectedFileEnd },
        { "20 03 08 01", "[i64:1,]", JsonError::UnexpectedFileEnd },
        // Cut just before a member's name: that object is lost, its parents keep what they had.
        { "20 02 08 01 24 02 10 01 61 08 01", "[i64:1,]", JsonError::UnexpectedFileEnd },
        { "24 01", "<absent>", JsonError::UnexpectedFileEnd },
        // A text value running past the end is a syntax fault, a name the end of the file.
        { "20 02 08 01 10 05 61", "[i64:1,]", JsonError::SyntaxException },
        { "24 01 10 05 61", "{}", JsonError::UnexpectedFileEnd },
        { "24 01 13 FF FF FF FF 00 00 00 00", "{}", JsonError::UnexpectedFileEnd },   // negative length
        // A bad table index is a syntax fault in a value, its own kind in a name.
        { "20 02 10 01 61 84 01", "[\"a\",]", JsonError::SyntaxException },
        { "24 02 10 01 61 08 01 84 05 08 02", "{\"a\":i64:1,}", JsonError::UnexpectedStringIndex },
        // A name must be a text.
        { "24 01 08 01 08 02", "{}", JsonError::SyntaxException },
        { "0C 00 00", "<absent>", JsonError::UnexpectedFileEnd },
        { "80 00 00 00", "<absent>", JsonError::UnexpectedFileEnd },
        { "09 01", "<absent>", JsonError::UnexpectedFileEnd },
        // The empty name twice, then the end, in an object that promised 514 members.
        { "25 02 02 02 02 02 02", "<absent>", JsonError::UnexpectedFileEnd },
    };
    for (const Case& c : cases) {
        LogRecorder log;
        JsonError error = JsonError::None;
        auto tree = ReadBinary(FromHex(c.bytes), error);
        EXPECT_EQ(error, c.error) << c.bytes;
        EXPECT_EQ(Dump(tree.get()), c.tree) << c.bytes;
        // Faults inside the document are left to the caller to report.
        EXPECT_TRUE(log.Lines().empty()) << c.bytes;
    }
}

TEST(JsonBinaryReader, ReportsStreamsItCannotRead)
{
    LogRecorder log;
    JsonBinaryReader reader;

    auto empty = StreamOf("", "empty.bjson");
    EXPECT_EQ(reader.Read(empty.get(), 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileEmptyException);

    MemoryStream writeOnly;
    EXPECT_EQ(reader.Read(&writeOnly, 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileNotFoundException);

    // A stream that is not at its start reads short.
    auto moved = StreamOf(FromHex("20 01 03"), "moved.bjson");
    moved->Seek(1);
    EXPECT_EQ(reader.Read(moved.get(), 0), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileReadException);

    EXPECT_EQ(reader.Read(StringViewT<char>("/nonexistent/folder/x.bjson")), nullptr);
    EXPECT_EQ(reader.GetError(), JsonError::FileNotFoundException);

    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "[JsonBinaryReader] Error: Failed opening a file 'empty.bjson'.\n",
            "[JsonBinaryReader] Error: Failed opening an empty file.\n",
            "[JsonBinaryReader] Error: Failed reading a file 'moved.bjson'.\n",
        }));

    // The reader is reusable: a good document after the failures.
    auto good = StreamOf(FromHex("20 01 03"));
    EXPECT_EQ(Dump(reader.Read(good.get(), 0).get()), "[true,]");
    EXPECT_EQ(reader.GetError(), JsonError::None);
    EXPECT_EQ(reader.GetEncoding(), JsonReader::EncodingNone);
}

TEST(JsonBinaryFormat, RoundTripsEveryNodeKind)
{
    auto tree = MakeSaveLikeTree(40);
    auto* extremes = tree->Insert("extremes", JsonArrayCollection::Create());
    for (int64_t value : { int64_t(0), int64_t(INT32_MAX), int64_t(INT32_MIN), std::numeric_limits<int64_t>::max(),
             std::numeric_limits<int64_t>::min() })
        extremes->Append(JsonObject::Create(value));
    extremes->Append(JsonObject::Create(std::numeric_limits<float>::infinity()));
    extremes->Append(JsonObject::Create(-0.0f));
    extremes->Append(JsonObject::Create(StringViewT<char>("zero\0byte", 9)));

    const std::string bytes = WriteBinary(tree.get());
    JsonError error = JsonError::None;
    auto back = JsonReader::ReadMemory(bytes.data(), static_cast<int32_t>(bytes.size()), &error);
    EXPECT_EQ(error, JsonError::None);
    EXPECT_EQ(Dump(back.get(), true), Dump(tree.get(), true));
    // Every 32-bit integer comes back as a 64-bit node with the same value.
    EXPECT_EQ(back->AsObject()->Find("version")->GetType(), JsonType::Int64);
    EXPECT_EQ(back->AsObject()->Find("version")->ToInt(), 7);
}

TEST(JsonBinaryReader, NeverCrashesOnATruncatedDocument)
{
    // Every length of a small save, and a spread of lengths of a large one.
    struct Case { int32_t records; size_t step; };
    for (const Case& c : { Case { 30, 1 }, Case { 500, 1499 } }) {
        const std::string bytes = WriteBinary(MakeSaveLikeTree(c.records).get());
        JsonBinaryReader reader;
        for (size_t length = 1; length < bytes.size(); length += c.step) {
            auto stream = StreamOf(bytes.substr(0, length));
            reader.Read(stream.get(), 0);
            // A cut document is never mistaken for a whole one.
            ASSERT_NE(reader.GetError(), JsonError::None) << length;
        }
    }
}

TEST(JsonBinaryReader, NeverCrashesOnDamagedBytes)
{
    // Every byte of a real document replaced by a few telling values.
    const std::string bytes = WriteBinary(MakeSaveLikeTree(6).get());
    JsonBinaryReader reader;
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char value : { 0x00, 0x13, 0x23, 0x27, 0x87, 0xFF }) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(value);
            auto stream = StreamOf(damaged);
            reader.Read(stream.get(), 0);
        }
    }
    SUCCEED();
}

TEST(JsonBinaryReader, RefusesNestingBeyondTheLimit)
{
    struct Case { int depth; JsonError error; };
    const Case cases[] = {
        { JsonReader::MaxDepth, JsonError::None },
        { JsonReader::MaxDepth + 1, JsonError::SyntaxException },
        { 200000, JsonError::SyntaxException },
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (int i = 0; i < c.depth - 1; ++i)
            bytes += "\x20\x01";
        bytes += std::string("\x20\x00", 2);
        JsonError error = JsonError::None;
        auto tree = ReadBinary(bytes, error);
        EXPECT_EQ(error, c.error) << c.depth;
        ASSERT_NE(tree, nullptr);
        // What lies above the limit is kept.
        int depth = 0;
        for (const JsonObject* node = tree.get(); node; ++depth) {
            const auto* array = node->AsArray();
            node = array && array->GetCount() > 0 ? array->GetAt(0) : nullptr;
        }
        EXPECT_EQ(depth, std::min(c.depth, JsonReader::MaxDepth)) << c.depth;
    }
}
