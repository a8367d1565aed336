#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace Kest;

namespace {

// A stream that overrides only what the base leaves abstract, so the base's
// own answers show through.
class BareStream : public Stream {
public:
    void Close() override { }
    bool IsEndOfStream() const override { return true; }
    int32_t GetSize() override { return m_size; }
    int32_t GetPosition() override { return m_position; }

    int32_t m_size { 0 };
    int32_t m_position { 0 };
};

std::string ErrorOf(const Stream& stream)
{
    return stream.GetError().c_str();
}

Array<uint8_t> BytesOf(const std::string& text)
{
    Array<uint8_t> bytes;
    for (char c : text)
        bytes.Add(static_cast<uint8_t>(c));
    return bytes;
}

std::string TextOf(const Array<uint8_t>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetDataOrNull()), static_cast<size_t>(bytes.Count()));
}

}

TEST(Stream, TypeRecordsNameTheClassesAndTheirParents)
{
    MemoryStream memory;
    File file("unused");
    EXPECT_STREQ(Stream::StaticMetainfo()->name, "Stream");
    EXPECT_EQ(Stream::StaticMetainfo()->parent, Object::StaticMetainfo());
    EXPECT_STREQ(memory.GetMetainfo()->name, "MemoryStream");
    EXPECT_EQ(memory.GetMetainfo()->parent, Stream::StaticMetainfo());
    EXPECT_STREQ(file.GetMetainfo()->name, "File");
    EXPECT_EQ(file.GetMetainfo()->parent, Stream::StaticMetainfo());
    EXPECT_TRUE(memory.IsKindOf(Stream::StaticMetainfo()));
    EXPECT_FALSE(memory.IsKindOf(File::StaticMetainfo()));
}

TEST(Stream, BaseRefusesReadWriteAndSeekWithItsOwnTexts)
{
    BareStream stream;
    char buffer[4] {};
    EXPECT_FALSE(stream.CanRead());
    EXPECT_FALSE(stream.CanWrite());
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(ErrorOf(stream), "");

    EXPECT_EQ(stream.Read(buffer, 4), -1);
    EXPECT_EQ(ErrorOf(stream), "Stream is not readable.");
    EXPECT_EQ(stream.Write(buffer, 4), -1);
    EXPECT_EQ(ErrorOf(stream), "Stream is not writeable.");
    EXPECT_FALSE(stream.Seek(0));
    EXPECT_EQ(ErrorOf(stream), "Stream is not seekable.");
    EXPECT_EQ(stream.ReadByte(), -1);
    EXPECT_EQ(stream.WriteByte('x'), -1);
}

TEST(Stream, NameIsAFreeLabel)
{
    MemoryStream stream;
    EXPECT_EQ(std::string(stream.GetName().c_str()), "");
    stream.SetName("archive.zip:entry.json");
    EXPECT_EQ(std::string(stream.GetName().c_str()), "archive.zip:entry.json");
    EXPECT_EQ(std::string(File("Data/x.json").GetName().c_str()), "Data/x.json");
}

TEST(Stream, ReadToEndGivesNothingWhenTheSizeIsUnknown)
{
    BareStream stream;
    stream.m_size = -1;
    EXPECT_TRUE(stream.ReadToEnd().empty());
    // A size that claims bytes the stream cannot deliver gives nothing either.
    stream.m_size = 8;
    EXPECT_TRUE(stream.ReadToEnd().empty());
}

TEST(MemoryStream, ConstructorsChooseOwnershipAndAccess)
{
    const MemoryStream empty;
    EXPECT_FALSE(empty.CanRead());
    EXPECT_TRUE(empty.CanWrite());
    EXPECT_EQ(empty.GetBuffer().Capacity(), 0);

    const char bytes[] = "abc";
    MemoryStream copied(bytes, 3);
    EXPECT_TRUE(copied.CanRead());
    EXPECT_FALSE(copied.CanWrite());
    EXPECT_EQ(TextOf(copied.GetBuffer()), "abc");
    EXPECT_NE(static_cast<const void*>(copied.GetBuffer().Data()), static_cast<const void*>(bytes));

    MemoryStream nothing(bytes, -2);
    EXPECT_EQ(nothing.GetSize(), 0);
    EXPECT_EQ(nothing.GetBuffer().Capacity(), 0);

    Array<uint8_t> owned = BytesOf("taken");
    const uint8_t* block = owned.Data();
    MemoryStream taker(std::move(owned));
    EXPECT_EQ(owned.Count(), 0);
    EXPECT_EQ(taker.GetBuffer().Data(), block);
    EXPECT_EQ(taker.GetAccessFlags(), MemoryStream::AccessRead);
}

TEST(MemoryStream, BorrowedArrayIsWrittenInPlaceAndNeverFreed)
{
    Array<uint8_t> body = BytesOf("hello");
    {
        MemoryStream stream(&body, MemoryStream::AccessReadWrite);
        ASSERT_TRUE(stream.Seek(5));
        EXPECT_EQ(stream.Write(" world", 6), 6);
        ASSERT_TRUE(stream.Seek(0));
        char first[5] {};
        EXPECT_EQ(stream.Read(first, 5), 5);
        EXPECT_EQ(std::string(first, 5), "hello");
    }
    EXPECT_EQ(TextOf(body), "hello world");
}

TEST(MemoryStream, ReadsUpToTheEndThenZero)
{
    MemoryStream stream("abcdef", 6);
    char buffer[8] {};
    EXPECT_EQ(stream.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_TRUE(stream.IsEndOfStream());
    EXPECT_EQ(stream.Read(buffer, 8), 0);
    EXPECT_EQ(ErrorOf(stream), "");
}

// Every refusal of the memory stream, each under its own condition, and the
// promise that a failed call changes nothing else.
TEST(MemoryStream, EachFailureHasItsText)
{
    constexpr int32_t R = MemoryStream::AccessRead;
    constexpr int32_t W = MemoryStream::AccessWrite;
    struct Case {
        const char* what;
        int32_t access;
        bool close;
        std::function<int32_t(MemoryStream&)> call; // bool results as 1 / -1
        const char* error;
    };
    char buffer[16] {};
    const Case cases[] = {
        { "read write-only", W, false, [&](MemoryStream& s) { return s.Read(buffer, 1); }, "MemoryStream is not readable." },
        { "read closed", R, true, [&](MemoryStream& s) { return s.Read(buffer, 1); }, "MemoryStream is not readable." },
        { "write read-only", R, false, [&](MemoryStream& s) { return s.Write(buffer, 1); }, "MemoryStream is not writeable." },
        { "write closed", R | W, true, [&](MemoryStream& s) { return s.Write(buffer, 1); }, "MemoryStream is not writeable." },
        { "read negative", R, false, [&](MemoryStream& s) { return s.Read(buffer, -5); }, "Bad maxSize." },
        { "write negative", W, false, [&](MemoryStream& s) { return s.Write(buffer, -1); }, "Bad maxSize." },
        { "seek closed", R, true, [](MemoryStream& s) { return s.Seek(1) ? 1 : -1; }, "Stream closed." },
        { "seek past size", R, false, [](MemoryStream& s) { return s.Seek(5) ? 1 : -1; }, "Bad seek position." },
        { "seek negative", R, false, [](MemoryStream& s) { return s.Seek(-1) ? 1 : -1; }, "Bad seek position." },
    };
    for (const Case& c : cases) {
        Array<uint8_t> bytes = BytesOf("abcd");
        MemoryStream stream(&bytes, c.access);
        ASSERT_TRUE(stream.Seek(2)) << c.what;
        if (c.close)
            stream.Close();
        const int32_t flags = stream.GetAccessFlags();
        EXPECT_EQ(c.call(stream), -1) << c.what;
        EXPECT_EQ(ErrorOf(stream), c.error) << c.what;
        EXPECT_EQ(stream.GetPosition(), 2) << c.what;
        EXPECT_EQ(TextOf(bytes), "abcd") << c.what;
        EXPECT_EQ(stream.GetAccessFlags(), flags) << c.what;
    }
}

TEST(MemoryStream, ZeroCountSucceedsBeforeThePositionCheck)
{
    Array<uint8_t> bytes;
    MemoryStream stream(&bytes, MemoryStream::AccessReadWrite);
    ASSERT_EQ(stream.Write("0123456789", 10), 10);
    const Array<uint8_t> given = stream.TakeBuffer();
    EXPECT_EQ(TextOf(given), "0123456789");
    EXPECT_EQ(stream.GetPosition(), 10);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(bytes.Capacity(), 0);
    EXPECT_EQ(bytes.GrowStep(), 32);

    char buffer[4] {};
    EXPECT_EQ(stream.Read(buffer, 0), 0);
    EXPECT_EQ(stream.Write(buffer, 0), 0);
    EXPECT_EQ(ErrorOf(stream), "");
    EXPECT_EQ(stream.Read(buffer, 1), -1);
    EXPECT_EQ(ErrorOf(stream), "Invalid position for reading.");
    EXPECT_EQ(stream.Write(buffer, 1), -1);
    EXPECT_EQ(ErrorOf(stream), "Invalid position for writing.");
    EXPECT_EQ(stream.GetSize(), 0);
}

TEST(MemoryStream, FirstWriteReservesAPageThenGrowsByTheStep)
{
    MemoryStream stream;
    EXPECT_EQ(stream.WriteByte('a'), 1);
    EXPECT_EQ(stream.GetBuffer().Capacity(), 4096);
    EXPECT_EQ(stream.GetSize(), 1);

    ASSERT_TRUE(stream.Seek(0));
    std::string big(5000, 'x');
    EXPECT_EQ(stream.Write(big.data(), 5000), 5000);
    EXPECT_EQ(stream.GetSize(), 5000);
    EXPECT_EQ(stream.GetBuffer().Capacity(), 5024);
    EXPECT_EQ(stream.GetPosition(), 5000);

    // Overwriting inside the data neither grows nor moves the end.
    ASSERT_TRUE(stream.Seek(10));
    EXPECT_EQ(stream.Write("yy", 2), 2);
    EXPECT_EQ(stream.GetSize(), 5000);
    EXPECT_EQ(stream.GetBuffer()[10], 'y');
}

TEST(MemoryStream, FirstPageIsExactWhateverTheBorrowedStep)
{
    Array<uint8_t> bytes(100);
    MemoryStream stream(&bytes, MemoryStream::AccessWrite);
    EXPECT_EQ(stream.Write("x", 1), 1);
    EXPECT_EQ(bytes.Capacity(), 4096);
    EXPECT_EQ(bytes.GrowStep(), 100);
    ASSERT_TRUE(stream.Seek(0));
    std::string big(4097, 'y');
    EXPECT_EQ(stream.Write(big.data(), 4097), 4097);
    EXPECT_EQ(bytes.Capacity(), 4100); // later growth follows the array's own step
}

TEST(MemoryStream, WritesCanStartAtTheEndOnly)
{
    Array<uint8_t> bytes = BytesOf("ab");
    MemoryStream stream(&bytes, MemoryStream::AccessReadWrite);
    ASSERT_TRUE(stream.Seek(2));
    EXPECT_EQ(stream.WriteString(StringT<char>("cd")), 2);
    EXPECT_EQ(TextOf(bytes), "abcd");
}

TEST(MemoryStream, SeekToTheSizeIsTheEnd)
{
    MemoryStream stream("abc", 3);
    ASSERT_TRUE(stream.Seek(1));
    EXPECT_FALSE(stream.IsEndOfStream());
    EXPECT_TRUE(stream.Seek(3));
    EXPECT_TRUE(stream.IsEndOfStream());
    EXPECT_FALSE(stream.Seek(4));
    EXPECT_EQ(ErrorOf(stream), "Bad seek position.");
    EXPECT_EQ(stream.GetPosition(), 3);
}

TEST(MemoryStream, CloseKeepsTheBytes)
{
    MemoryStream stream("abc", 3);
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_FALSE(stream.CanRead());
    EXPECT_FALSE(stream.Seek(0));
    EXPECT_EQ(ErrorOf(stream), "Stream closed.");
    EXPECT_EQ(stream.GetSize(), 3);
}

TEST(MemoryStream, AnErrorTextOutlivesLaterSuccesses)
{
    MemoryStream stream("abc", 3);
    EXPECT_FALSE(stream.Seek(9));
    char buffer[3] {};
    EXPECT_EQ(stream.Read(buffer, 3), 3);
    EXPECT_TRUE(stream.Seek(0));
    EXPECT_EQ(ErrorOf(stream), "Bad seek position.");
    EXPECT_EQ(stream.Read(buffer, -1), -1);
    EXPECT_EQ(ErrorOf(stream), "Bad maxSize.");
}

TEST(MemoryStream, ByteReadsGiveUnsignedValuesAndMinusOneAtTheEnd)
{
    const uint8_t bytes[] = { 0xFF, 0x00, 0x7F };
    MemoryStream stream(bytes, 3);
    EXPECT_EQ(stream.ReadByte(), 255);
    EXPECT_EQ(stream.ReadByte(), 0);
    EXPECT_EQ(stream.ReadByte(), 127);
    EXPECT_EQ(stream.ReadByte(), -1);
}

TEST(MemoryStream, ReadToEndTakesTheRest)
{
    MemoryStream stream("0123456789", 10);
    ASSERT_TRUE(stream.Seek(6));
    const std::vector<uint8_t> rest = stream.ReadToEnd();
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "6789");
    EXPECT_TRUE(stream.ReadToEnd().empty());
}
