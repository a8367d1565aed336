#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipArchiveFileSystem.h"
#include "engine/io/ZipCrypto.h"
#include "engine/io/ZipEntriesCache.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

StringT<char> S(const std::string& text)
{
    return StringT<char>(text.c_str());
}

std::string ReadAll(Stream& stream)
{
    const std::vector<uint8_t> bytes = stream.ReadToEnd();
    return std::string(bytes.begin(), bytes.end());
}

std::string Pattern(int size, int seed)
{
    std::string bytes(static_cast<size_t>(size), '\0');
    for (int i = 0; i < size; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((i * 7 + seed * 13 + i / 11) & 0xFF);
    return bytes;
}

// Runs the zip tool inside the source folder; returns the archive's path.
// The arguments are options ("-P" takes a value) followed by the files.
std::string Zip(const TempDir& dir, const std::string& source, const std::string& archive, const std::string& arguments)
{
    const std::string path = dir / archive;
    std::string options;
    std::string files;
    std::istringstream words(arguments);
    for (std::string word; words >> word;) {
        if (word == "-P") {
            std::string value;
            words >> value;
            options += " -P " + value;
        } else if (word.size() > 1 && word[0] == '-') {
            options += " " + word;
        } else {
            files += " '" + word + "'";
        }
    }
    const int status = RunCommand("cd '" + (dir / source) + "' && zip -q" + options + " '" + path + "'" + files + " > /dev/null");
    EXPECT_EQ(status, 0) << arguments;
    return path;
}

std::unique_ptr<ZipArchive> OpenArchive(const std::string& path, StringT<char>* error = nullptr)
{
    return ZipArchive::Open(File::OpenRead(S(path)), error);
}

std::vector<std::string> Sorted(const std::vector<StringT<char>>& paths)
{
    std::vector<std::string> out;
    for (const StringT<char>& path : paths)
        out.emplace_back(path.c_str());
    std::sort(out.begin(), out.end());
    return out;
}

std::string FileBytes(const std::string& path)
{
    return TempDir::ReadFile(path);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The archive of the listing rules: a folder entry, a 1000-byte file in it,
// an empty file and a small text.
struct AssetFolder {
    AssetFolder()
    {
        dir.WriteFile("src/Images/a.png", Pattern(1000, 1));
        dir.WriteFile("src/empty.txt", "");
        dir.WriteFile("src/x.txt", "hello zip\n");
    }
    TempDir dir;
};

}

TEST(ZipArchive, OpenRefusesWhatIsNotAnArchive)
{
    TempDir dir;
    StringT<char> error = "untouched";
    EXPECT_EQ(ZipArchive::Open(nullptr, &error), nullptr);
    EXPECT_EQ(error, "untouched");

    const char text[] = "just some text, not an archive";
    EXPECT_EQ(ZipArchive::Open(std::make_unique<MemoryStream>(text, int32_t(sizeof(text))), &error), nullptr);
    EXPECT_EQ(error, "Stream is not a valid zip-archive.");

    auto closed = std::make_unique<MemoryStream>(text, int32_t(sizeof(text)));
    closed->Close();
    EXPECT_EQ(ZipArchive::Open(std::move(closed), &error), nullptr);
    EXPECT_EQ(error, "Stream is not readable.");

    auto writeOnly = std::make_unique<MemoryStream>();
    EXPECT_EQ(ZipArchive::Open(std::move(writeOnly), &error), nullptr);
    EXPECT_EQ(error, "Stream is not readable.");

    // A text file that only carries the name of an archive.
    error = "";
    EXPECT_EQ(OpenArchive(dir.WriteFile("fake.zip", "PK but not really\n"), &error), nullptr);
    EXPECT_EQ(error, "Stream is not a valid zip-archive.");
}

TEST(ZipArchive, TruncatedArchiveIsRefused)
{
    AssetFolder assets;
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    const std::string bytes = FileBytes(path);
    for (size_t cut : { size_t(23), size_t(60), bytes.size() / 2 }) {
        WriteBytes(path, bytes.substr(0, bytes.size() - cut));
        StringT<char> error;
        EXPECT_EQ(OpenArchive(path, &error), nullptr) << cut;
        EXPECT_EQ(error, "Stream is not a valid zip-archive.") << cut;
    }
}

TEST(ZipArchive, WalksAndLocatesEntries)
{
    AssetFolder assets;
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    std::unique_ptr<ZipArchive> archive = OpenArchive(path);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->GetEntryCount(), 4);
    EXPECT_EQ(archive->GetName(), S(path));
    EXPECT_EQ(archive->GetSourceSize(), static_cast<int32_t>(std::filesystem::file_size(path)));

    std::vector<std::string> names;
    archive->GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    do {
        ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
        names.emplace_back(entry.name.c_str());
    } while (archive->GoToNextEntry());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Images/", "Images/a.png", "empty.txt", "x.txt" }));
    // At the end the last entry stays current.
    ZipArchive::EntryInfo last;
    ASSERT_TRUE(archive->GetCurrentEntryInfo(last));
    EXPECT_EQ(last.name, entry.name);

    ASSERT_TRUE(archive->LocateEntry("IMAGES/A.PNG"));
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    EXPECT_EQ(entry.name, "Images/a.png");
    EXPECT_EQ(entry.size, 1000);

    EXPECT_FALSE(archive->LocateEntry("nothing.txt"));
    EXPECT_FALSE(archive->LocateEntry(StringT<char>(std::string(256, 'a').c_str())));
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    EXPECT_EQ(entry.name, "Images/a.png"); // a miss keeps the current entry

    std::unique_ptr<MemoryStream> stream = archive->OpenCurrentEntry();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream), Pattern(1000, 1));
}

TEST(ZipArchive, LongEntryNamesAreReadWhole)
{
    TempDir dir;
    const std::string longName = std::string(200, 'd') + "/" + std::string(200, 'e') + "/" + std::string(150, 'f') + ".txt";
    dir.WriteFile("src/" + longName, "deep");
    const std::string path = Zip(dir, "src", "long.zip", "-r -D .");
    std::unique_ptr<ZipArchive> archive = OpenArchive(path);
    ASSERT_NE(archive, nullptr);
    archive->GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    EXPECT_EQ(entry.name, S(longName));
    std::unique_ptr<MemoryStream> stream = archive->OpenEntry(entry);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream), "deep");
}

TEST(ZipArchive, EntryStreamsAreNamedReadOnlyAndWhole)
{
    struct Case { const char* arguments; };
    const Case cases[] = { { "-r ." }, { "-r -0 ." }, { "-r -9 ." } };
    for (const Case& c : cases) {
        AssetFolder assets;
        std::filesystem::create_directories(assets.dir.Path() / "Assets");
        const std::string path = Zip(assets.dir, "src", "Assets/res.zip", c.arguments);
        // Opened by a relative name, as the resource manager names archives.
        std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(assets.dir.Path());
        ZipArchiveFileSystem fileSystem(OpenArchive("Assets/res.zip"), "");
        std::filesystem::current_path(previous);

        std::unique_ptr<Stream> stream = fileSystem.OpenFile("Images/a.png");
        ASSERT_NE(stream, nullptr) << c.arguments;
        EXPECT_EQ(stream->GetName(), "Assets/res.zip: Images/a.png") << c.arguments;
        EXPECT_TRUE(stream->CanRead());
        EXPECT_FALSE(stream->CanWrite());
        EXPECT_EQ(stream->GetSize(), 1000);
        EXPECT_EQ(stream->GetPosition(), 0);
        EXPECT_EQ(ReadAll(*stream), Pattern(1000, 1)) << c.arguments;
    }
}

TEST(ZipArchiveFileSystem, EveryEntryReadsBackExactly)
{
    // Sizes around the reader's internal block sizes and one far beyond them,
    // stored and deflated.
    for (const char* options : { "-r -0 .", "-r -6 ." }) {
        TempDir dir;
        std::vector<std::pair<std::string, std::string>> files;
        const int sizes[] = { 1, 4095, 4096, 4097, 8191, 8192, 8193, 16384, 70000, 300000 };
        int seed = 0;
        for (int size : sizes) {
            for (int copy = 0; copy < 3; ++copy) {
                const std::string name = "d" + std::to_string(copy) + "/f" + std::to_string(size) + ".bin";
                files.emplace_back(name, Pattern(size, ++seed));
                dir.WriteFile("src/" + name, files.back().second);
            }
        }
        const std::string path = Zip(dir, "src", "all.zip", options);
        ZipArchiveFileSystem fileSystem(OpenArchive(path), "");
        for (const auto& [name, content] : files) {
            std::unique_ptr<Stream> stream = fileSystem.OpenFile(name.c_str());
            ASSERT_NE(stream, nullptr) << options << " " << name;
            EXPECT_EQ(ReadAll(*stream) == content, true) << options << " " << name;
        }
    }
}

TEST(ZipArchiveFileSystem, ServesFilesButNotFoldersOrEmptyEntries)
{
    AssetFolder assets;
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    ZipArchiveFileSystem fileSystem(OpenArchive(path), "");
    std::vector<StringT<char>> paths;
    ASSERT_TRUE(fileSystem.ListFiles(paths));
    EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "Images/a.png", "x.txt" }));
    EXPECT_EQ(fileSystem.GetFileStatus("Images/a.png"), FileStatus::Present);
    EXPECT_EQ(fileSystem.GetFileStatus("empty.txt"), FileStatus::Missing);
    EXPECT_EQ(fileSystem.GetFileStatus("Images/"), FileStatus::Missing);
    EXPECT_EQ(fileSystem.GetFileStatus("IMAGES/A.PNG"), FileStatus::Missing); // exact bytes only
    EXPECT_EQ(fileSystem.OpenFile("empty.txt"), nullptr);
    EXPECT_EQ(fileSystem.GetLastError(), ""); // a miss stores no text
    EXPECT_EQ(fileSystem.GetDescription(), S(path));
    EXPECT_FALSE(fileSystem.GetNativePath("x.txt", nullptr));
}

TEST(ZipArchiveFileSystem, PrefixMountsOneFolder)
{
    AssetFolder assets;
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    for (const char* prefix : { "Images", "Images/" }) {
        ZipArchiveFileSystem fileSystem(OpenArchive(path), prefix);
        EXPECT_EQ(fileSystem.GetPrefix(), "Images/");
        std::vector<StringT<char>> paths;
        ASSERT_TRUE(fileSystem.ListFiles(paths));
        EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "a.png" }));
        EXPECT_EQ(fileSystem.OpenFile("Images/a.png"), nullptr);
        std::unique_ptr<Stream> stream = fileSystem.OpenFile("a.png");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->GetName(), S(path + ": Images/a.png"));
        EXPECT_EQ(fileSystem.GetDescription(), S(path + ":Images/"));
    }
}

TEST(ZipArchiveFileSystem, WithoutArchiveServesNothing)
{
    ZipArchiveFileSystem fileSystem(nullptr, "x");
    std::vector<StringT<char>> paths;
    EXPECT_FALSE(fileSystem.ListFiles(paths));
    EXPECT_EQ(fileSystem.GetFileStatus("a"), FileStatus::Missing);
    EXPECT_EQ(fileSystem.OpenFile("a"), nullptr);
    EXPECT_EQ(fileSystem.GetDescription(), "");
}

TEST(ZipArchiveFileSystem, MountsIntoTheRootAndOverridesAFolder)
{
    AssetFolder assets;
    assets.dir.WriteFile("base/x.txt", "from the folder");
    assets.dir.WriteFile("base/only.txt", "only here");
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    DirectoryFileSystem folder(S(assets.dir / "base"), true);
    ZipArchiveFileSystem zip(OpenArchive(path), "");
    LogRecorder log;
    RootFileSystem root;
    root.Mount(&folder, 1.0f);
    root.Mount(&zip, 1.0f);
    std::unique_ptr<Stream> x = root.OpenFile("x.txt");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(ReadAll(*x), "hello zip\n");
    std::unique_ptr<Stream> only = root.OpenFile("only.txt");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(ReadAll(*only), "only here");
    EXPECT_TRUE(log.Contains("[RootFileSystem]: Indexed 2 files in " + path + "\n"));
}

TEST(ZipArchive, DamagedEntryIsAnErrorNotZeroPadding)
{
    // Stored entries put the data verbatim in the file, so one flipped byte
    // is a CRC mismatch; a deflated one with a damaged stream fails to inflate.
    struct Case { const char* arguments; };
    for (const Case& c : { Case { "-0" }, Case { "-9" } }) {
        TempDir dir;
        dir.WriteFile("src/data.bin", Pattern(5000, 3));
        const std::string path = Zip(dir, "src", "res.zip", std::string(c.arguments) + " -X data.bin");
        std::string bytes = FileBytes(path);
        const size_t dataStart = 30 + 8; // local header + "data.bin", no extra field with -X
        for (size_t i = dataStart + 100; i < dataStart + 140; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        WriteBytes(path, bytes);

        ZipArchiveFileSystem fileSystem(OpenArchive(path), "");
        EXPECT_EQ(fileSystem.GetFileStatus("data.bin"), FileStatus::Present) << c.arguments;
        EXPECT_EQ(fileSystem.OpenFile("data.bin"), nullptr) << c.arguments;
    }
}

TEST(ZipArchive, AbsurdSizeFailsTheOpenInsteadOfAllocating)
{
    TempDir dir;
    dir.WriteFile("src/small.txt", "tiny");
    const std::string path = Zip(dir, "src", "res.zip", "-0 -X small.txt");
    // Both the local and the central record claim almost 2 GiB.
    ASSERT_EQ(RunCommand("python3 - '" + path + R"(' <<'PY'
import struct, sys
p = sys.argv[1]
b = bytearray(open(p, 'rb').read())
l = b.find(b'PK\x03\x04'); struct.pack_into('<I', b, l + 22, 0x7FFFFFF0)
c = b.find(b'PK\x01\x02'); struct.pack_into('<I', b, c + 24, 0x7FFFFFF0)
open(p, 'wb').write(b)
PY)"),
        0);
    std::unique_ptr<ZipArchive> archive = OpenArchive(path);
    ASSERT_NE(archive, nullptr);
    archive->GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    EXPECT_EQ(entry.size, 0x7FFFFFF0);
    EXPECT_EQ(archive->OpenEntry(entry), nullptr);
    EXPECT_EQ(archive->OpenEntryWithPassword(entry, "pw"), nullptr);
}

TEST(ZipArchive, PasswordEntriesDecryptOnlyWithTheirPassword)
{
    struct Case { const char* arguments; bool streamed; };
    const Case cases[] = {
        { "-P Pw0rd x.txt Images/a.png empty.txt", false },
        { "-0 -P Pw0rd x.txt Images/a.png empty.txt", false },
    };
    for (const Case& c : cases) {
        AssetFolder assets;
        const std::string path = Zip(assets.dir, "src", "enc.zip", c.arguments);
        std::unique_ptr<ZipArchive> archive = OpenArchive(path);
        ASSERT_NE(archive, nullptr);
        for (const char* name : { "x.txt", "Images/a.png" }) {
            ASSERT_TRUE(archive->LocateEntry(name));
            ZipArchive::EntryInfo entry;
            ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
            EXPECT_NE(entry.flag & 1u, 0u);
            std::unique_ptr<MemoryStream> stream = archive->OpenEntryWithPassword(entry, "Pw0rd");
            ASSERT_NE(stream, nullptr) << c.arguments << " " << name;
            EXPECT_EQ(ReadAll(*stream), std::string(name) == "x.txt" ? "hello zip\n" : Pattern(1000, 1));
            EXPECT_EQ(stream->GetName(), S(path + ": " + name));
            for (const char* wrong : { "pw0rd", "", "Pw0rd ", "another password" })
                EXPECT_EQ(archive->OpenEntryWithPassword(entry, wrong), nullptr) << wrong;
            // Read without decryption, the bytes are not an entry.
            EXPECT_EQ(archive->OpenEntry(entry), nullptr);
        }
        ASSERT_TRUE(archive->LocateEntry("empty.txt"));
        ZipArchive::EntryInfo empty;
        ASSERT_TRUE(archive->GetCurrentEntryInfo(empty));
        std::unique_ptr<MemoryStream> stream = archive->OpenEntryWithPassword(empty, "wrong, but nothing to read");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->GetSize(), 0);
        EXPECT_TRUE(stream->CanRead());
    }
}

TEST(ZipArchive, PasswordEntryWithDamagedDataFails)
{
    TempDir dir;
    dir.WriteFile("src/data.bin", Pattern(3000, 5));
    const std::string path = Zip(dir, "src", "enc.zip", "-0 -X -P Pw0rd data.bin");
    std::string bytes = FileBytes(path);
    bytes[30 + 8 + 12 + 500] ^= 0x01; // one bit of the stored data, past the encryption header
    WriteBytes(path, bytes);
    std::unique_ptr<ZipArchive> archive = OpenArchive(path);
    ASSERT_NE(archive, nullptr);
    archive->GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    EXPECT_EQ(archive->OpenEntryWithPassword(entry, "Pw0rd"), nullptr);
}

TEST(ZipArchive, UnencryptedEntryOpensWithAnyPassword)
{
    AssetFolder assets;
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    std::unique_ptr<ZipArchive> archive = OpenArchive(path);
    ASSERT_TRUE(archive->LocateEntry("x.txt"));
    ZipArchive::EntryInfo entry;
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    std::unique_ptr<MemoryStream> stream = archive->OpenEntryWithPassword(entry, "anything");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream), "hello zip\n");
}

TEST(ZipCrypto, CheckByteComesFromTheCrcOrTheTime)
{
    struct Case { uint32_t flag; uint32_t crc; uint32_t dosDate; uint8_t expected; };
    const Case cases[] = {
        { 0x1, 0xAB123456, 0x5A21C3D4, 0xAB },
        { 0x9, 0xAB123456, 0x5A21C3D4, 0xC3 }, // data descriptor: high byte of the time
        { 0x0, 0x00FFFFFF, 0x0000FF00, 0x00 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZipCrypto::CheckByte(c.flag, c.crc, c.dosDate), c.expected) << c.flag;
}

TEST(ZipArchive, PasswordEntryCheckedAgainstTheCrcByte)
{
    // The zip tool always writes a data descriptor for encrypted entries; this
    // archive is written without one, so its header check uses the CRC byte.
    TempDir dir;
    const std::string path = dir / "crc.zip";
    ASSERT_EQ(RunCommand("python3 - '" + path + R"(' <<'PY'
import struct, sys, zlib
table = [0] * 256
for i in range(256):
    c = i
    for _ in range(8):
        c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
    table[i] = c
def step(v, b): return table[(v ^ b) & 0xFF] ^ (v >> 8)
class Keys:
    def __init__(self, pw):
        self.k = [0x12345678, 0x23456789, 0x34567890]
        for ch in pw: self.update(ch)
    def update(self, b):
        k = self.k
        k[0] = step(k[0], b)
        k[1] = ((k[1] + (k[0] & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k[2] = step(k[2], k[1] >> 24)
    def enc(self, data):
        out = bytearray()
        for b in data:
            t = (self.k[2] | 2) & 0xFFFF
            out.append(b ^ (((t * (t ^ 1)) >> 8) & 0xFF))
            self.update(b)
        return bytes(out)
data = b'content checked by the CRC byte\n' * 20
crc = zlib.crc32(data)
comp = zlib.compressobj(9, zlib.DEFLATED, -15)
deflated = comp.compress(data) + comp.flush()
header = bytes(range(11)) + bytes([crc >> 24])
payload = Keys(b'Pw0rd').enc(header + deflated)
name = b'first.json'
local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 1, 8, 0x6000, 0x5821, crc, len(payload), len(data), len(name), 0) + name
central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 1, 8, 0x6000, 0x5821, crc, len(payload), len(data), len(name), 0, 0, 0, 0, 0, 0) + name
body = local + payload
end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(body), 0)
open(sys.argv[1], 'wb').write(body + central + end)
PY)"),
        0);
    std::unique_ptr<ZipArchive> archive = OpenArchive(path);
    ASSERT_NE(archive, nullptr);
    archive->GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    ASSERT_TRUE(archive->GetCurrentEntryInfo(entry));
    EXPECT_EQ(entry.flag & 8u, 0u);
    std::unique_ptr<MemoryStream> stream = archive->OpenEntryWithPassword(entry, "Pw0rd");
    ASSERT_NE(stream, nullptr);
    std::string expected;
    for (int i = 0; i < 20; ++i)
        expected += "content checked by the CRC byte\n";
    EXPECT_EQ(ReadAll(*stream), expected);
    EXPECT_EQ(archive->OpenEntryWithPassword(entry, "wrong"), nullptr);
}

TEST(ZipEntriesCache, ReplacedArchiveOfTheSameSizeGetsItsOwnListing)
{
    TempDir dir;
    // Two stored archives with the same names and the same total size whose
    // entries sit at different offsets.
    dir.WriteFile("one/a.txt", std::string(10, 'a'));
    dir.WriteFile("one/b.txt", std::string(30, 'b'));
    dir.WriteFile("two/a.txt", std::string(30, 'A'));
    dir.WriteFile("two/b.txt", std::string(10, 'B'));
    const std::string first = Zip(dir, "one", "first.zip", "-0 -X a.txt b.txt");
    const std::string second = Zip(dir, "two", "second.zip", "-0 -X a.txt b.txt");
    ASSERT_EQ(std::filesystem::file_size(first), std::filesystem::file_size(second));
    const std::string path = dir / "pack.zip";
    std::filesystem::copy_file(first, path);

    ZipArchiveFileSystem before(OpenArchive(path), "");
    std::unique_ptr<Stream> a = before.OpenFile("a.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ReadAll(*a), std::string(10, 'a'));

    std::filesystem::copy_file(second, path, std::filesystem::copy_options::overwrite_existing);
    ZipArchiveFileSystem after(OpenArchive(path), "");
    a = after.OpenFile("a.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ReadAll(*a), std::string(30, 'A'));
    std::unique_ptr<Stream> b = after.OpenFile("b.txt");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ReadAll(*b), std::string(10, 'B'));
}

TEST(ZipEntriesCache, SameArchiveIsListedOnce)
{
    AssetFolder assets;
    const std::string path = Zip(assets.dir, "src", "res.zip", "-r .");
    ZipEntriesCache& cache = ZipEntriesCache::Instance();
    ZipArchiveFileSystem first(OpenArchive(path), "");
    std::vector<StringT<char>> paths;
    first.ListFiles(paths);
    const int32_t count = cache.GetCount();
    ZipArchiveFileSystem second(OpenArchive(path), "Images");
    second.ListFiles(paths);
    EXPECT_EQ(cache.GetCount(), count);
    EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "Images/a.png", "a.png", "x.txt" }));
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
    // File systems built before the clear keep working.
    EXPECT_NE(second.OpenFile("a.png"), nullptr);
}

TEST(ZipArchive, OneArchiveServesSeveralThreads)
{
    TempDir dir;
    for (int i = 0; i < 16; ++i)
        dir.WriteFile("src/f" + std::to_string(i) + ".bin", Pattern(2000 + i * 100, i));
    const std::string path = Zip(dir, "src", "res.zip", "-r .");
    ZipArchiveFileSystem fileSystem(OpenArchive(path), "");
    std::vector<StringT<char>> paths;
    ASSERT_TRUE(fileSystem.ListFiles(paths)); // the map is built before the threads start
    ZipArchive* archive = fileSystem.GetArchive();
    std::vector<ZipArchive::EntryInfo> records(16);
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(archive->LocateEntry(("f" + std::to_string(i) + ".bin").c_str()));
        ASSERT_TRUE(archive->GetCurrentEntryInfo(records[static_cast<size_t>(i)]));
    }

    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                for (int i = 0; i < 16; ++i) {
                    const std::string name = "f" + std::to_string(i) + ".bin";
                    std::unique_ptr<MemoryStream> stream;
                    if (t % 2 == 0) {
                        stream = std::unique_ptr<MemoryStream>(
                            static_cast<MemoryStream*>(fileSystem.OpenFile(name.c_str()).release()));
                    } else {
                        stream = archive->OpenEntry(records[static_cast<size_t>(i)]);
                    }
                    if (!stream || ReadAll(*stream) != Pattern(2000 + i * 100, i))
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
