#include "engine/io/PlatformUtils.h"
#include "engine/text/Encoding.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

StringViewT<char> V(const std::string& text)
{
    return StringViewT<char>(text.data(), static_cast<int32_t>(text.size()));
}

// Name -> is-directory, sorted, since the system's order is not fixed.
std::set<std::pair<std::string, int>> Listing(const std::string& path)
{
    Array<DirectoryEntry> entries;
    ListDirectory(V(path), entries);
    std::set<std::pair<std::string, int>> result;
    for (const auto& entry : entries)
        result.insert({ entry.name, entry.isDirectory });
    EXPECT_EQ(result.size(), size_t(entries.Count())) << "an entry was listed twice";
    return result;
}

}

TEST(PlatformUtils, OpenStdioFileIgnoresBlanksInTheModeAndRefusesFolders)
{
    TempDir dir;
    std::string path = dir.WriteFile("data.bin", "abc");
    FILE* file = OpenStdioFile(V(path), "r + b");
    ASSERT_NE(file, nullptr);
    std::fputc('X', file);
    std::fclose(file);
    EXPECT_EQ(TempDir::ReadFile(path), "Xbc");

    std::string unicode = dir.WriteFile("\u5cf6 \U0001F3DD.txt", "island");
    FILE* wide = OpenStdioFile(StringViewT<char16_t>(u""), u"rb");
    EXPECT_EQ(wide, nullptr);
    StringT<char16_t> widePath = Utf8ToWide(V(unicode));
    wide = OpenStdioFile(widePath, u"rb");
    ASSERT_NE(wide, nullptr);
    char read[6] = {};
    EXPECT_EQ(std::fread(read, 1, 6, wide), 6u);
    std::fclose(wide);
    EXPECT_EQ(std::string(read, 6), "island");

    EXPECT_EQ(OpenStdioFile(V(dir / "missing"), "rb"), nullptr);
    EXPECT_EQ(OpenStdioFile(V(dir.Path().string()), "rb"), nullptr);
}

TEST(PlatformUtils, PathExistsIgnoresTrailingSeparators)
{
    TempDir dir;
    dir.WriteFile("saves/slot1.sav", "x");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    struct Case { std::string path; bool exists; };
    const Case cases[] = {
        { dir / "saves", true },
        { dir / "saves/", true },
        { dir / "saves\\", true },
        { dir / "saves//\\", true },
        { dir / "saves\\slot1.sav", true },
        { dir / "saves/slot1.sav", true },
        { dir / "dangling", true },  // the link itself is there
        { dir / "loads", false },
        { "", false },
        { "///", false },            // only separators: an empty path
        { "\\", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathExists(V(c.path)), c.exists) << c.path;
}

TEST(PlatformUtils, ListDirectoryGivesEntriesWithoutDotFolders)
{
    TempDir dir;
    dir.WriteFile("data/.cfg", "");
    dir.WriteFile("data/\u5cf6.png", "");
    dir.WriteFile("data/ui/button.png", "");
    fs::create_directory_symlink(dir / "data/ui", dir / "data/ui-link");
    fs::create_symlink(dir / "data/.cfg", dir / "data/cfg-link");

    const std::set<std::pair<std::string, int>> expected = {
        { ".cfg", 0 }, { "\u5cf6.png", 0 }, { "ui", 1 }, { "ui-link", 1 }, { "cfg-link", 0 },
    };
    EXPECT_EQ(Listing(dir / "data"), expected);
    EXPECT_EQ(Listing(dir / "data/"), expected);
    EXPECT_EQ(Listing(dir / "data\\"), expected);
    EXPECT_TRUE(Listing(dir / "missing").empty());
}

TEST(PlatformUtils, ListDirectoryAppendsAndListsTheCurrentFolderForAnEmptyPath)
{
    TempDir dir;
    dir.WriteFile("only.txt", "");
    fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    Array<DirectoryEntry> entries;
    entries.Add(DirectoryEntry());
    ListDirectory("", entries);
    fs::current_path(previous);

    ASSERT_EQ(entries.Count(), 2);
    EXPECT_STREQ(entries[0].name, "");
    EXPECT_STREQ(entries[1].name, "only.txt");
    EXPECT_EQ(entries[1].isDirectory, 0);
}

TEST(PlatformUtils, MakeDirectoriesCreatesEveryFolderAlongThePath)
{
    TempDir dir;
    std::string path = dir / "a/b/c";
    MakeDirectories(V(path));
    EXPECT_TRUE(fs::is_directory(dir / "a"));
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));

    dir.WriteFile("a/b/c/keep.txt", "x");
    MakeDirectories(V(path)); // a second call changes nothing
    EXPECT_EQ(TempDir::ReadFile(dir / "a/b/c/keep.txt"), "x");

    MakeDirectories(V(dir / "x\\y\\\u00fc/"));
    EXPECT_TRUE(fs::is_directory(dir / "x/y/\u00fc"));
}

TEST(PlatformUtils, CopyFileToCopiesAndReplaces)
{
    TempDir dir;
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31);
    std::string from = dir.WriteFile("\u00e9.bin", bytes);
    std::string to = dir.WriteFile("copy.bin", "old and longer than nothing");

    EXPECT_TRUE(CopyFileTo(V(from), V(to)));
    EXPECT_EQ(TempDir::ReadFile(to), bytes);
    EXPECT_EQ(TempDir::ReadFile(from), bytes);
}

TEST(PlatformUtils, CopyFileToRefusesWhatCannotBeCopied)
{
    TempDir dir;
    std::string file = dir.WriteFile("save.sav", "precious");
    fs::create_symlink(file, dir / "alias.sav");
    fs::create_directory(dir / "folder");

    EXPECT_FALSE(CopyFileTo(V(file), V(file)));
    EXPECT_FALSE(CopyFileTo(V(file), V(dir / "alias.sav"))); // the same file by another name
    EXPECT_EQ(TempDir::ReadFile(file), "precious");

    EXPECT_FALSE(CopyFileTo(V(dir / "missing"), V(dir / "target")));
    EXPECT_FALSE(fs::exists(dir / "target"));
    EXPECT_FALSE(CopyFileTo(V(dir / "folder"), V(dir / "target")));
    EXPECT_FALSE(fs::exists(dir / "target"));
    EXPECT_FALSE(CopyFileTo(V(file), V(dir / "no/such/folder/x")));
}

TEST(PlatformUtils, DeleteFolderRemovesEverythingButDotNames)
{
    TempDir dir;
    dir.WriteFile("tree/.keep", "");
    dir.WriteFile("tree/a.txt", "a");
    dir.WriteFile("tree/\u5cf6/\u00fcber.json", "{}");
    dir.WriteFile("tree/sub/deeper/b.bin", "b");
    dir.WriteFile("tree/sub/.hidden", "h"); // kept, so sub stays too
    std::string readOnly = dir.WriteFile("tree/locked/readonly.txt", "r");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    LogRecorder log;
    DeleteFolder(V(dir / "tree"));

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(fs::exists(dir / "tree/.keep"));
    EXPECT_TRUE(fs::exists(dir / "tree/sub/.hidden"));
    EXPECT_FALSE(fs::exists(dir / "tree/a.txt"));
    EXPECT_FALSE(fs::exists(dir / "tree/\u5cf6"));
    EXPECT_FALSE(fs::exists(dir / "tree/sub/deeper"));
    EXPECT_FALSE(fs::exists(dir / "tree/locked"));
    EXPECT_TRUE(fs::exists(dir / "tree/sub"));
}

TEST(PlatformUtils, DeleteFolderRemovesTheFolderWhenNothingIsLeft)
{
    TempDir dir;
    dir.WriteFile("tree/a/b/c.txt", "c");
    dir.WriteFile("tree/d.txt", "d");
    DeleteFolder(V(dir / "tree/"));
    EXPECT_FALSE(fs::exists(dir / "tree"));

    dir.WriteFile("other/x/y.txt", "y");
    DeleteFolder(V(dir / "other\\x")); // backslashes separate in the argument
    EXPECT_FALSE(fs::exists(dir / "other/x"));
    EXPECT_TRUE(fs::exists(dir / "other"));

    DeleteFolder(V(dir / "missing")); // nothing to do, nothing logged
}

TEST(PlatformUtils, DeleteFolderNeverFollowsSymbolicLinks)
{
    TempDir dir;
    std::string outsideFile = dir.WriteFile("outside/precious.txt", "p");
    dir.WriteFile("outside/nested/also.txt", "a");
    std::string single = dir.WriteFile("single.txt", "s");
    dir.WriteFile("tree/plain.txt", "x");
    fs::create_directory_symlink(dir / "outside", dir / "tree/folder-link");
    fs::create_symlink(single, dir / "tree/file-link");
    fs::create_symlink(dir / "gone", dir / "tree/dangling");

    DeleteFolder(V(dir / "tree"));

    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tree")));
    EXPECT_EQ(TempDir::ReadFile(outsideFile), "p");
    EXPECT_TRUE(fs::exists(dir / "outside/nested/also.txt"));
    EXPECT_EQ(TempDir::ReadFile(single), "s");

    // A link given as the folder itself is not entered either.
    fs::create_directory_symlink(dir / "outside", dir / "top-link");
    DeleteFolder(V(dir / "top-link"));
    DeleteFolder(V(dir / "top-link/"));
    EXPECT_TRUE(fs::exists(outsideFile));
    EXPECT_TRUE(fs::exists(dir / "outside/nested/also.txt"));
}

TEST(PlatformUtils, DeleteFolderLogsAFileItCannotRemoveAndGoesOn)
{
    TempDir dir;
    dir.WriteFile("tree/free.txt", "f");
    std::string stuck = dir.WriteFile("tree/locked/stuck.txt", "s");
    dir.WriteFile("tree/zz/later.txt", "l");
    // Without write access to "locked" its file cannot be unlinked.
    fs::permissions(dir / "tree/locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
            | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string tree = dir / "tree";

    if (geteuid() == 0) {
        // Root may unlink anything: the deletion runs in a child that gives up root.
        fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(tree, fs::perms::all);
        fs::permissions(dir / "tree/zz", fs::perms::all);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            LogRecorder log;
            DeleteFolder(V(tree));
            auto lines = log.Lines();
            _exit(lines.size() == 1 && lines[0] == "[E] Can't delete file from folder" ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong log lines, 3: could not drop root";
    } else {
        LogRecorder log;
        DeleteFolder(V(tree));
        EXPECT_EQ(log.Lines(), std::vector<std::string> { "[E] Can't delete file from folder" });
    }

    EXPECT_TRUE(fs::exists(stuck));
    EXPECT_FALSE(fs::exists(dir / "tree/free.txt"));
    EXPECT_FALSE(fs::exists(dir / "tree/zz")); // the rest went on after the failure
    EXPECT_TRUE(fs::exists(tree));
}

TEST(PlatformUtils, MachineNameIsFixed)
{
    StringT<char> name = GetMachineName();
    EXPECT_EQ(std::string(name.data(), static_cast<size_t>(name.size())), "UnknownComputer");
}
