#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipArchiveFileSystem.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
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

std::string ContentOf(RootFileSystem& root, const char* path)
{
    std::unique_ptr<Stream> stream = root.OpenFile(path);
    return stream ? ReadAll(*stream) : std::string("<null>");
}

std::vector<std::string> Sorted(const Array<StringT<char>>& paths)
{
    std::vector<std::string> out;
    for (const StringT<char>& path : paths)
        out.emplace_back(path.c_str());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Sorted(const std::vector<StringT<char>>& paths)
{
    std::vector<std::string> out;
    for (const StringT<char>& path : paths)
        out.emplace_back(path.c_str());
    std::sort(out.begin(), out.end());
    return out;
}

class RecordingListener : public FileSystemListener {
public:
    void OnFileSystemMounted(FileSystem* fileSystem) override { mounted.push_back(fileSystem); }
    std::vector<FileSystem*> mounted;
};

// Two folders that overlap in one file, as content packs override the base data.
struct TwoFolders {
    TwoFolders()
    {
        dir.WriteFile("A/a.png", "A-a");
        dir.WriteFile("A/b.png", "A-b");
        dir.WriteFile("B/b.png", "B-b");
        dir.WriteFile("B/c.png", "B-c");
    }
    TempDir dir;
    DirectoryFileSystem first { S(dir / "A"), true };
    DirectoryFileSystem second { S(dir / "B"), true };
};

}

TEST(DirectoryFileSystem, RootAlwaysEndsInASeparator)
{
    struct Case { const char* given; const char* root; };
    const Case cases[] = {
        { "Data", "Data/" },
        { "Data/", "Data/" },
        { "Data\\", "Data\\" }, // kept unchanged
        { "", "/" },
    };
    for (const Case& c : cases) {
        DirectoryFileSystem fileSystem(c.given, true);
        EXPECT_EQ(fileSystem.GetRoot(), c.root) << c.given;
        EXPECT_EQ(fileSystem.GetDescription(), c.root) << c.given;
    }
}

TEST(DirectoryFileSystem, ListsNestedFilesAsRelativePaths)
{
    TempDir dir;
    dir.WriteFile("data/fonts/main.fnt", "f");
    dir.WriteFile("data/fonts/sub/deep.fnt", "d");
    dir.WriteFile("data/readme.txt", "r");
    std::filesystem::create_directories(dir.Path() / "data/empty");

    DirectoryFileSystem fileSystem(S(dir / "data"), true);
    std::vector<StringT<char>> paths { StringT<char>("kept") }; // not cleared
    ASSERT_TRUE(fileSystem.ListFiles(paths));
    EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "fonts/main.fnt", "fonts/sub/deep.fnt", "kept", "readme.txt" }));
    EXPECT_EQ(fileSystem.GetFileStatus("fonts/main.fnt"), FileStatus::Present);
    EXPECT_EQ(fileSystem.GetFileStatus("fonts"), FileStatus::Missing);

    StringT<char> native;
    EXPECT_TRUE(fileSystem.GetNativePath("readme.txt", &native));
    EXPECT_EQ(native, S(dir / "data/readme.txt"));
    EXPECT_FALSE(fileSystem.GetNativePath("absent.txt", &native));
    EXPECT_EQ(native, S(dir / "data/absent.txt")); // filled even when absent
}

TEST(DirectoryFileSystem, ScanEndsOnAFolderThatLinksBackIntoItself)
{
    TempDir dir;
    dir.WriteFile("data/a/x.txt", "x");
    std::filesystem::create_directory_symlink(dir.Path() / "data/a", dir.Path() / "data/a/loop");
    std::filesystem::create_directory_symlink(dir.Path() / "data", dir.Path() / "data/a/up");

    DirectoryFileSystem fileSystem(S(dir / "data"), true);
    std::vector<StringT<char>> paths;
    ASSERT_TRUE(fileSystem.ListFiles(paths));
    EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "a/x.txt" }));
}

TEST(DirectoryFileSystem, CachedListingIgnoresNewFilesUntilRescan)
{
    TempDir dir;
    dir.WriteFile("data/old.txt", "o");
    DirectoryFileSystem cached(S(dir / "data"), true);
    DirectoryFileSystem uncached(S(dir / "data"), false);
    EXPECT_EQ(cached.GetFileStatus("old.txt"), FileStatus::Present);
    EXPECT_EQ(uncached.GetFileStatus("old.txt"), FileStatus::Present);

    dir.WriteFile("data/new.txt", "n");
    EXPECT_EQ(cached.GetFileStatus("new.txt"), FileStatus::Missing);
    // Opening never consults the listing.
    std::unique_ptr<Stream> stream = cached.OpenFile("new.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream), "n");

    std::vector<StringT<char>> paths;
    cached.ListFiles(paths);
    EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "old.txt" }));
    paths.clear();
    uncached.ListFiles(paths); // lists the disk again each time
    EXPECT_EQ(Sorted(paths), (std::vector<std::string> { "new.txt", "old.txt" }));
}

TEST(DirectoryFileSystem, OpenFailuresLeaveTheirReason)
{
    TempDir dir;
    DirectoryFileSystem fileSystem(S(dir / "data"), true);
    EXPECT_EQ(fileSystem.OpenFile(""), nullptr);
    EXPECT_EQ(fileSystem.GetLastError(), "Bad path.");
    EXPECT_EQ(fileSystem.OpenFile("none.txt"), nullptr);
    EXPECT_EQ(fileSystem.GetLastError(), S("File '" + (dir / "data") + "/none.txt' not found."));
    EXPECT_FALSE(fileSystem.Download());
    EXPECT_EQ(fileSystem.GetLastError(), "FileSystem is not downloadable.");
}

TEST(FileSystem, TypeRecords)
{
    DirectoryFileSystem directory("x", true);
    ZipArchiveFileSystem zip(nullptr, "");
    EXPECT_STREQ(directory.GetMetainfo()->name, "DirectoryFileSystem");
    EXPECT_STREQ(directory.GetMetainfo()->parent->name, "FileSystem");
    EXPECT_STREQ(zip.GetMetainfo()->name, "FileSystem");
    EXPECT_STREQ(zip.GetMetainfo()->parent->name, "Object");
    EXPECT_FALSE(directory.IsReadOnlyQuery());
    EXPECT_FALSE(zip.IsRemoteQuery());
}

TEST(RootFileSystem, IsTheProcessInstanceWhileItLives)
{
    EXPECT_EQ(RootFileSystem::GetInstance(), nullptr);
    {
        RootFileSystem root;
        EXPECT_EQ(RootFileSystem::GetInstance(), &root);
    }
    EXPECT_EQ(RootFileSystem::GetInstance(), nullptr);
}

TEST(RootFileSystem, LaterMountsOverrideEarlierOnes)
{
    TwoFolders folders;
    LogRecorder log;
    RootFileSystem root;
    root.Mount(&folders.first, 1.0f);
    root.Mount(&folders.second, 0.5f);

    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ContentOf(root, "a.png"), "A-a");
        EXPECT_EQ(ContentOf(root, "b.png"), "B-b");
        EXPECT_EQ(ContentOf(root, "c.png"), "B-c");
        FileSystem* serving = nullptr;
        EXPECT_EQ(root.GetFileStatus("b.png", &serving), FileStatus::Present);
        EXPECT_EQ(serving, &folders.second);
        EXPECT_EQ(root.FindFileSystem("a.png"), &folders.first);
        float scale = 0.0f;
        EXPECT_NE(root.OpenFile("c.png", scale), nullptr);
        EXPECT_EQ(scale, 0.5f);
        if (pass == 0)
            root.Reindex();
    }
    const std::string rootA = folders.first.GetRoot().c_str();
    const std::string rootB = folders.second.GetRoot().c_str();
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[RootFileSystem]: Indexed 2 files in " + rootA + "\n");
    EXPECT_EQ(lines[1], "[RootFileSystem]: Indexed 2 files in " + rootB + "\n");
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[3], lines[1]);
}

TEST(RootFileSystem, LookupsUseTheExactIndexedPath)
{
    TempDir dir;
    dir.WriteFile("data/a.png", "a");
    dir.WriteFile("data/sub/x.png", "x");
    DirectoryFileSystem folder(S(dir / "data"), true);
    RootFileSystem root;
    root.Mount(&folder, 1.0f);

    EXPECT_TRUE(root.IsPresent("a.png"));
    EXPECT_TRUE(root.Exists("sub/x.png"));
    for (const char* path : { "A.png", "sub\\x.png", "./sub/x.png", "/sub/x.png", "sub//x.png", "" }) {
        EXPECT_EQ(root.GetFileStatus(path), FileStatus::Missing) << path;
        EXPECT_FALSE(root.Exists(path)) << path;
        EXPECT_EQ(root.FindFileSystem(path), nullptr) << path;
        float scale = -1.0f;
        EXPECT_EQ(root.OpenFile(path, scale), nullptr) << path;
        EXPECT_EQ(scale, -1.0f) << path; // untouched when not indexed
    }
}

TEST(RootFileSystem, ListsWithPrefixAndSuffixFilters)
{
    TempDir dir;
    for (const char* name : { "fonts/main.fnt", "fonts/main.png", "fonts/x/y.fnt", "ui/fonts/z.fnt", "readme.fnt" })
        dir.WriteFile(std::string("data/") + name, "-");
    DirectoryFileSystem folder(S(dir / "data"), true);
    RootFileSystem root;
    root.Mount(&folder, 1.0f);

    struct Case { const char* prefix; const char* suffix; std::vector<std::string> expected; };
    const Case cases[] = {
        { "fonts/", ".fnt", { "fonts/main.fnt", "fonts/x/y.fnt" } },
        { "fonts/", "", { "fonts/main.fnt", "fonts/main.png", "fonts/x/y.fnt" } },
        { "", ".fnt", { "fonts/main.fnt", "fonts/x/y.fnt", "readme.fnt", "ui/fonts/z.fnt" } },
        { "", "", { "fonts/main.fnt", "fonts/main.png", "fonts/x/y.fnt", "readme.fnt", "ui/fonts/z.fnt" } },
        { "Fonts/", "", {} },
    };
    for (const Case& c : cases) {
        Array<StringT<char>> out;
        out.Add("stale"); // cleared first
        root.ListFiles(c.prefix, c.suffix, out);
        EXPECT_EQ(Sorted(out), c.expected) << c.prefix << " " << c.suffix;
    }
    Array<StringT<char>> prefixOnly;
    root.ListFiles("ui/", prefixOnly);
    EXPECT_EQ(Sorted(prefixOnly), (std::vector<std::string> { "ui/fonts/z.fnt" }));
}

TEST(RootFileSystem, MountingTwiceChangesNothing)
{
    TwoFolders folders;
    RecordingListener listener;
    RootFileSystem root;
    root.AddListener(&listener);
    root.AddListener(&listener); // one entry
    root.AddListener(nullptr);
    root.Mount(&folders.first, 1.0f);
    LogRecorder log;
    root.Mount(&folders.first, 2.0f);
    root.Mount(nullptr, 1.0f);
    EXPECT_EQ(root.GetMountCount(), 1);
    EXPECT_EQ(listener.mounted, (std::vector<FileSystem*> { &folders.first }));
    EXPECT_TRUE(log.Lines().empty());
    float scale = 0.0f;
    root.OpenFile("a.png", scale);
    EXPECT_EQ(scale, 1.0f);

    root.RemoveListener(&listener);
    root.RemoveListener(&listener); // not in the set: ignored
    root.Mount(&folders.second, 1.0f);
    EXPECT_EQ(listener.mounted.size(), 1u);
}

TEST(RootFileSystem, UnmountAllForgetsEverything)
{
    TwoFolders folders;
    RecordingListener listener;
    RootFileSystem root;
    root.AddListener(&listener);
    root.Mount(&folders.first, 1.0f);
    root.Mount(&folders.second, 1.0f);

    LogRecorder log;
    root.UnmountAll();
    EXPECT_EQ(log.Lines(), (std::vector<std::string> { "[RootFileSystem]: Umounting all file systems.\n" }));
    EXPECT_EQ(root.GetMountCount(), 0);
    for (const char* path : { "a.png", "b.png", "c.png" }) {
        EXPECT_EQ(root.GetFileStatus(path), FileStatus::Missing) << path;
        EXPECT_EQ(root.OpenFile(path), nullptr) << path;
    }
    Array<StringT<char>> all;
    root.ListFiles("", "", all);
    EXPECT_EQ(all.Count(), 0);

    log.Clear();
    root.UnmountAllQuietly();
    EXPECT_TRUE(log.Lines().empty());

    root.Mount(&folders.first, 1.0f); // indexed and told again
    EXPECT_EQ(ContentOf(root, "b.png"), "A-b");
    EXPECT_EQ(listener.mounted.size(), 3u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(RootFileSystem, DeletedFileStillReportsScaleAndReason)
{
    TempDir dir;
    dir.WriteFile("data/gone.png", "g");
    DirectoryFileSystem folder(S(dir / "data"), true);
    RootFileSystem root;
    root.Mount(&folder, 2.0f);
    std::filesystem::remove(dir.Path() / "data/gone.png");

    float scale = 0.0f;
    EXPECT_EQ(root.OpenFile("gone.png", scale), nullptr);
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(folder.GetLastError(), S("File '" + (dir / "data") + "/gone.png' not found."));
}

TEST(RootFileSystem, ReindexSeesNewFilesOfUncachedFolders)
{
    TempDir dir;
    dir.WriteFile("cached/one.txt", "1");
    dir.WriteFile("live/two.txt", "2");
    DirectoryFileSystem cached(S(dir / "cached"), true);
    DirectoryFileSystem live(S(dir / "live"), false);
    RootFileSystem root;
    root.Mount(&cached, 1.0f);
    root.Mount(&live, 1.0f);
    dir.WriteFile("cached/three.txt", "3");
    dir.WriteFile("live/four.txt", "4");
    root.Reindex();
    EXPECT_FALSE(root.Exists("three.txt"));
    EXPECT_TRUE(root.Exists("four.txt"));
    EXPECT_EQ(ContentOf(root, "four.txt"), "4");
}

TEST(RootFileSystem, SourceThatCannotListStaysMountedWithoutPaths)
{
    ZipArchiveFileSystem noArchive(nullptr, "");
    LogRecorder log;
    RootFileSystem root;
    root.Mount(&noArchive, 1.0f);
    EXPECT_EQ(root.GetMountCount(), 1);
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "[RootFileSystem]: IndexFileSystem(): error: Failed indexing fileSystem point.\n" }));
}

TEST(RootFileSystem, ServesSeveralThreadsAtOnce)
{
    TempDir dir;
    for (int i = 0; i < 20; ++i)
        dir.WriteFile("data/f" + std::to_string(i) + ".txt", std::to_string(i));
    DirectoryFileSystem folder(S(dir / "data"), true);
    RootFileSystem root;
    root.Mount(&folder, 1.0f);

    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 25; ++round) {
                for (int i = 0; i < 20; ++i) {
                    const std::string name = "f" + std::to_string(i) + ".txt";
                    if (ContentOf(root, name.c_str()) != std::to_string(i))
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
