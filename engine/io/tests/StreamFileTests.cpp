#include "engine/io/File.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

using namespace Kest;
using Kest::Testing::TempDir;

namespace {

std::string ErrorOf(const Stream& stream)
{
    return stream.GetError().c_str();
}

StringT<char> PathOf(const std::string& path)
{
    return StringT<char>(path.c_str());
}

}

TEST(FileStream, ReadsAFileMadeByARealTool)
{
    TempDir dir;
    const std::string path = dir / "bytes.bin";
    // Every byte value, including 0xFF and 0x00, 600 times over (153600 bytes).
    ASSERT_EQ(Kest::Testing::RunCommand("python3 -c \"import sys; sys.stdout.buffer.write(bytes(range(256)) * 600)\" > '"
                                        + path + "'"),
              0);

    auto file = File::OpenRead(PathOf(path));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->CanRead());
    EXPECT_FALSE(file->CanWrite());
    EXPECT_EQ(file->GetSize(), 153600);
    EXPECT_EQ(file->ReadByte(), 0);
    EXPECT_EQ(file->GetPosition(), 1);
    ASSERT_TRUE(file->Seek(255));
    EXPECT_EQ(file->ReadByte(), 255); // not -1
    ASSERT_TRUE(file->Seek(153600 - 10));
    const std::vector<uint8_t> rest = file->ReadToEnd();
    ASSERT_EQ(rest.size(), 10u);
    EXPECT_EQ(rest.front(), 246);
    EXPECT_EQ(rest.back(), 255);
    EXPECT_EQ(file->ReadByte(), -1);
    EXPECT_TRUE(file->IsEndOfStream());
    EXPECT_EQ(ErrorOf(*file), "");
}

TEST(FileStream, SizeQueryKeepsThePosition)
{
    TempDir dir;
    const std::string path = dir.WriteFile("a.txt", "0123456789");
    File file(PathOf(path));
    ASSERT_TRUE(file.Open(File::ModeRead));
    ASSERT_TRUE(file.Seek(4));
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.GetPosition(), 4);
    char buffer[16] {};
    EXPECT_EQ(file.Read(buffer, 16), 6); // a short read at the end is a success
    EXPECT_EQ(std::string(buffer, 6), "456789");
}

TEST(FileStream, WritesWhatAnotherReaderSees)
{
    TempDir dir;
    const std::string path = dir / "out.bin";
    {
        auto file = File::OpenWrite(PathOf(path));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->WriteString(StringT<char>("head,")), 5);
        EXPECT_EQ(file->WriteByte('\xFF'), 1);
        EXPECT_EQ(file->Write("tail", 4), 4);
    }
    EXPECT_EQ(TempDir::ReadFile(path), std::string("head,\xFFtail"));
}

TEST(FileStream, ReadWriteModeCreatesOrKeeps)
{
    TempDir dir;
    const std::string fresh = dir / "fresh.bin";
    File created(PathOf(fresh));
    ASSERT_TRUE(created.Open(File::ModeReadWrite));
    EXPECT_TRUE(created.CanRead());
    EXPECT_TRUE(created.CanWrite());
    EXPECT_EQ(created.Write("new", 3), 3);
    created.Close();
    EXPECT_EQ(TempDir::ReadFile(fresh), "new");

    const std::string kept = dir.WriteFile("kept.txt", "original");
    File file(PathOf(kept));
    ASSERT_TRUE(file.Open(File::ModeReadWrite));
    EXPECT_EQ(file.GetSize(), 8);
    EXPECT_EQ(file.Write("O", 1), 1);

    // A second open fails and leaves the first handle working.
    EXPECT_FALSE(file.Open(File::ModeRead));
    EXPECT_EQ(ErrorOf(file), "Already open.");
    EXPECT_EQ(file.GetMode(), File::ModeReadWrite);
    ASSERT_TRUE(file.Seek(0));
    char buffer[8] {};
    EXPECT_EQ(file.Read(buffer, 8), 8);
    EXPECT_EQ(std::string(buffer, 8), "Original");

    // Closed, it can be opened again.
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetMode(), File::ModeClosed);
    EXPECT_TRUE(file.Open(File::ModeRead));
}

TEST(FileStream, OpenFailuresNameThePathAndPurpose)
{
    TempDir dir;
    const std::string missing = dir / "no/such/folder/file.bin";
    struct Case {
        int32_t mode;
        std::string error;
    };
    const Case cases[] = {
        { File::ModeRead, "Cannot open file '" + missing + "' for reading." },
        { File::ModeWrite, "Cannot open file '" + missing + "' for writing." },
        { File::ModeReadWrite, "Cannot open file '" + missing + "' for reading and writing." },
        { 0, "Invalid open mode." },
        { 4, "Invalid open mode." },
        { -1, "Invalid open mode." },
    };
    for (const Case& c : cases) {
        File file(PathOf(missing));
        EXPECT_FALSE(file.Open(c.mode)) << c.mode;
        EXPECT_EQ(ErrorOf(file), c.error) << c.mode;
        EXPECT_EQ(file.GetMode(), File::ModeClosed) << c.mode;
        EXPECT_FALSE(file.IsOpen()) << c.mode;
    }
    EXPECT_EQ(File::OpenRead(PathOf(missing)), nullptr);
    EXPECT_EQ(File::OpenWrite(PathOf(missing)), nullptr);
}

TEST(FileStream, ClosedOrWrongModeCallsFail)
{
    TempDir dir;
    const std::string path = dir.WriteFile("a.txt", "abc");
    char buffer[4] {};

    File closed(PathOf(path));
    EXPECT_EQ(closed.GetSize(), -1);
    EXPECT_EQ(ErrorOf(closed), "File not open.");
    closed.SetError("");
    EXPECT_EQ(closed.GetPosition(), -1);
    EXPECT_EQ(ErrorOf(closed), "File not open.");
    closed.SetError("");
    EXPECT_FALSE(closed.Seek(0));
    EXPECT_EQ(ErrorOf(closed), "File not open.");
    EXPECT_EQ(closed.Read(buffer, 1), -1);
    EXPECT_EQ(ErrorOf(closed), "File not open for reading.");
    EXPECT_EQ(closed.Write(buffer, 1), -1);
    EXPECT_EQ(ErrorOf(closed), "File not open for writing.");
    EXPECT_FALSE(closed.IsEndOfStream());

    auto reader = File::OpenRead(PathOf(path));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Write(buffer, 1), -1);
    EXPECT_EQ(ErrorOf(*reader), "File not open for writing.");
    EXPECT_FALSE(reader->Seek(-1));
    EXPECT_EQ(ErrorOf(*reader), "fseek() error.");

    auto writer = File::OpenWrite(PathOf(dir / "b.txt"));
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->Read(buffer, 1), -1);
    EXPECT_EQ(ErrorOf(*writer), "File not open for reading.");
}

TEST(FileStream, ReadErrorIsReportedNotTakenForTheEnd)
{
    // Reading this process's memory at offset 0 fails with an I/O error: the
    // first page is never mapped.
    File memory(StringT<char>("/proc/self/mem"));
    if (!memory.Open(File::ModeRead))
        GTEST_SKIP() << "no /proc/self/mem here";
    char buffer[16] {};
    EXPECT_EQ(memory.Read(buffer, 16), -1);
    EXPECT_EQ(ErrorOf(memory), "fread() error.");
}

TEST(FileStream, ShortWriteIsAnError)
{
    // /dev/full refuses every write with "no space left".
    File full(StringT<char>("/dev/full"));
    if (!full.Open(File::ModeWrite))
        GTEST_SKIP() << "no /dev/full here";
    const std::string block(1 << 16, 'x'); // larger than the C library's buffer
    EXPECT_EQ(full.Write(block.data(), static_cast<int32_t>(block.size())), -1);
    EXPECT_EQ(ErrorOf(full), "fwrite() error.");
}

TEST(FileStream, UnseekableFileFailsSizeAndSeek)
{
    TempDir dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Holding the pipe open for reading and writing lets the stream's open
    // return at once instead of waiting for a writer.
    const int keeper = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(keeper, 0);
    ASSERT_EQ(::write(keeper, "xy", 2), 2);

    File pipe(PathOf(fifo));
    ASSERT_TRUE(pipe.Open(File::ModeRead));
    EXPECT_EQ(pipe.GetSize(), -1);
    EXPECT_EQ(ErrorOf(pipe), "ftell() failed.");
    EXPECT_FALSE(pipe.Seek(0));
    EXPECT_EQ(ErrorOf(pipe), "fseek() error.");
    EXPECT_TRUE(pipe.ReadToEnd().empty());
    pipe.Close();
    ::close(keeper);
}
