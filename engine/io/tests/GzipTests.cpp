#include "engine/io/File.h"
#include "engine/io/Gzip.h"
#include "engine/io/MemoryStream.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

Array<uint8_t> BytesOf(const std::string& text)
{
    Array<uint8_t> bytes;
    for (char c : text)
        bytes.Add(static_cast<uint8_t>(c));
    return bytes;
}

std::string TextOf(const Array<uint8_t>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count()));
}

// A save-like text, varied enough that deflate has work to do.
std::string SaveText(int records)
{
    std::string text = "{\"buildings\":[";
    for (int i = 0; i < records; ++i)
        text += "{\"id\":" + std::to_string(i * 7919 % 100003) + ",\"type\":\"house" + std::to_string(i % 13)
            + "\",\"x\":" + std::to_string(i % 97) + "},";
    return text + "{}]}";
}

// Writes a member into a fresh array and returns the array.
Array<uint8_t> WriteMember(const Array<uint8_t>& input)
{
    Array<uint8_t> bytes;
    MemoryStream stream(&bytes, MemoryStream::AccessReadWrite);
    EXPECT_TRUE(Gzip::Write(input, stream));
    return bytes;
}

bool ReadMember(const Array<uint8_t>& member, Array<uint8_t>& output)
{
    MemoryStream stream(member.Data(), member.Count());
    return Gzip::Read(output, stream);
}

// A file made by the gzip command from the given bytes, read back whole.
Array<uint8_t> GzipCommand(const TempDir& dir, const std::string& name, const std::string& content,
                           const std::string& options)
{
    dir.WriteFile(name, content);
    EXPECT_EQ(RunCommand("cd '" + dir.Path().string() + "' && gzip " + options + " -c '" + name + "' > '" + name
                         + ".gz'"),
              0);
    return BytesOf(TempDir::ReadFile(dir / (name + ".gz")));
}

}

TEST(Gzip, WritesTheFixedHeaderAndTheTrailer)
{
    const Array<uint8_t> input = BytesOf("hello, island");
    const Array<uint8_t> member = WriteMember(input);
    ASSERT_GE(member.Count(), 18);
    const uint8_t header[10] = { 0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 11 };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(member[i], header[i]) << i;
    // CRC-32 of "hello, island" and its length, both little-endian.
    const int32_t end = member.Count();
    const uint32_t crc = member[end - 8] | member[end - 7] << 8 | member[end - 6] << 16 | uint32_t(member[end - 5]) << 24;
    EXPECT_EQ(crc, 0x80137A11u);
    EXPECT_EQ(member[end - 4], 13);
    EXPECT_EQ(member[end - 3], 0);
    EXPECT_EQ(member[end - 2], 0);
    EXPECT_EQ(member[end - 1], 0);
}

TEST(Gzip, WriteThenReadGivesBackTheBytes)
{
    std::string random;
    uint32_t seed = 7;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        random += static_cast<char>(seed >> 16);
    }
    // Empty-free inputs of every kind: tiny, repetitive, text, and incompressible
    // bytes whose deflate output is longer than the input.
    const std::string inputs[] = { "x", std::string(100000, 'a'), SaveText(5000), random };
    for (const std::string& text : inputs) {
        const Array<uint8_t> input = BytesOf(text);
        Array<uint8_t> bytes;
        MemoryStream stream(&bytes, MemoryStream::AccessReadWrite);
        ASSERT_TRUE(Gzip::Write(input, stream));
        ASSERT_TRUE(stream.Seek(0));
        Array<uint8_t> output;
        ASSERT_TRUE(Gzip::Read(output, stream)) << text.size();
        EXPECT_EQ(TextOf(output), text);
    }
}

TEST(Gzip, EmptyInputWritesNothingAndAnEmptyStreamDoesNotRead)
{
    Array<uint8_t> bytes;
    MemoryStream stream(&bytes, MemoryStream::AccessReadWrite);
    EXPECT_TRUE(Gzip::Write(Array<uint8_t>(), stream));
    EXPECT_EQ(bytes.Count(), 0);
    Array<uint8_t> output = BytesOf("stale");
    EXPECT_FALSE(Gzip::Read(output, stream));

    Array<uint8_t> deflated = BytesOf("stale");
    EXPECT_TRUE(Gzip::Deflate(Array<uint8_t>(), deflated));
    EXPECT_TRUE(deflated.IsEmpty());
    Array<uint8_t> inflated = BytesOf("stale");
    EXPECT_TRUE(Gzip::Inflate(Array<uint8_t>(), inflated));
    EXPECT_TRUE(inflated.IsEmpty());
}

TEST(Gzip, StreamsWithoutTheNeededAccessFail)
{
    const Array<uint8_t> input = BytesOf("abc");
    MemoryStream readOnly(input.Data(), input.Count());
    EXPECT_FALSE(Gzip::Write(input, readOnly));
    MemoryStream writeOnly;
    Array<uint8_t> output;
    EXPECT_FALSE(Gzip::Read(output, writeOnly));
}

TEST(Gzip, OurMemberIsReadByZcat)
{
    TempDir dir;
    const std::string text = SaveText(3000);
    {
        auto file = File::OpenWrite(StringT<char>((dir / "save.gz").c_str()));
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(Gzip::Write(BytesOf(text), *file));
    }
    ASSERT_EQ(RunCommand("gzip -t '" + (dir / "save.gz") + "'"), 0);
    ASSERT_EQ(RunCommand("zcat '" + (dir / "save.gz") + "' > '" + (dir / "save.json") + "'"), 0);
    EXPECT_EQ(TempDir::ReadFile(dir / "save.json"), text);
}

TEST(Gzip, ReadsAMemberOfTheGzipCommandWithoutOptionalFields)
{
    TempDir dir;
    const std::string text = SaveText(4000);
    // -n leaves out the name and the time: the header has no optional field.
    const Array<uint8_t> member = GzipCommand(dir, "save.json", text, "-n -9");
    ASSERT_GT(member.Count(), 18);
    EXPECT_EQ(member[3], 0); // no flags
    Array<uint8_t> output;
    ASSERT_TRUE(ReadMember(member, output));
    EXPECT_EQ(TextOf(output), text);

    MemoryStream stream(member.Data(), member.Count());
    EXPECT_TRUE(Gzip::IsGzip(stream));
}

TEST(Gzip, AMemberWithAFileNameFieldDoesNotRead)
{
    TempDir dir;
    const Array<uint8_t> member = GzipCommand(dir, "save.json", SaveText(200), "");
    ASSERT_GT(member.Count(), 18);
    ASSERT_EQ(member[3] & 0x08, 0x08); // the name field is there
    MemoryStream stream(member.Data(), member.Count());
    EXPECT_TRUE(Gzip::IsGzip(stream)); // the magic is all IsGzip looks at
    Array<uint8_t> output;
    EXPECT_FALSE(Gzip::Read(output, stream));
}

TEST(Gzip, AChangedByteFailsTheLengthOrChecksumTest)
{
    const Array<uint8_t> original = WriteMember(BytesOf(SaveText(500)));
    struct Case { const char* what; int32_t fromEnd; };
    const Case cases[] = {
        { "last byte of the length", 1 },
        { "first byte of the length", 4 },
        { "first byte of the CRC", 8 },
        { "a byte of the deflate data", 40 },
    };
    for (const Case& c : cases) {
        Array<uint8_t> member = original;
        member[member.Count() - c.fromEnd] ^= 0x01;
        Array<uint8_t> output;
        EXPECT_FALSE(ReadMember(member, output)) << c.what;
    }
    Array<uint8_t> output;
    EXPECT_TRUE(ReadMember(original, output));
}

TEST(Gzip, ShortOrLyingMembersFailWithoutReadingPastTheEnd)
{
    const Array<uint8_t> original = WriteMember(BytesOf("a short save"));
    // Cut to fewer bytes than a header and a trailer, and cut inside the data.
    for (int32_t count : { 0, 3, 10, 17, original.Count() - 1 }) {
        Array<uint8_t> member = original;
        member.SetSize(count);
        Array<uint8_t> output;
        EXPECT_FALSE(ReadMember(member, output)) << count;
    }
    // A stored length that is not what inflates, with a matching checksum.
    Array<uint8_t> member = original;
    member[member.Count() - 4] += 1;
    Array<uint8_t> output;
    EXPECT_FALSE(ReadMember(member, output));
    // Not gzip at all.
    Array<uint8_t> output2;
    EXPECT_FALSE(ReadMember(BytesOf("PK\x03\x04 this is not a gzip member"), output2));
}

TEST(Gzip, IsGzipLeavesThePositionWhereItWas)
{
    struct Case { std::string bytes; int32_t position; bool expected; };
    const Case cases[] = {
        { "\x1F\x8B\x08rest", 0, true },
        { "ab\x1F\x8B\x08", 2, true },
        { "\x1F\x8B\x09rest", 0, false },   // another method
        { "\x1F\x8B", 0, false },           // too short
        { "\x1F\x8B\x08", 3, false },       // at the end
        { "plain text", 4, false },
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        ASSERT_TRUE(stream.Seek(c.position));
        EXPECT_EQ(Gzip::IsGzip(stream), c.expected) << c.bytes;
        EXPECT_EQ(stream.GetPosition(), c.position) << c.bytes;
    }
}
