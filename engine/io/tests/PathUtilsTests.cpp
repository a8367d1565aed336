#include "engine/io/PathUtils.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Kest;
using Kest::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

std::string S(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

StringViewT<char> V(const std::string& text)
{
    return StringViewT<char>(text.data(), static_cast<int32_t>(text.size()));
}

}

TEST(PathUtils, SplitsIntoDriveFolderNameAndExtension)
{
    struct Case { const char* path; const char* drive; const char* folder; const char* name; const char* extension; };
    const Case cases[] = {
        { "C:/games/data/level.json", "C:", "/games/data/", "level", ".json" },
        { "archive.tar.gz", "", "", "archive.tar", ".gz" },
        { "a.b/c", "", "a.b/", "c", "" },           // a dot in a folder does not count
        { ".hidden", "", "", "", ".hidden" },
        { "C:file.txt", "", "", "C:file", ".txt" }, // a colon counts only before a separator
        { "dir\\", "", "dir\\", "", "" },
        { "data\\ui/button.png", "", "data\\ui/", "button", ".png" },
        { "D:\\save", "D:", "\\", "save", "" },
        { "name", "", "", "name", "" },
        { "/", "", "/", "", "" },
        { "", "", "", "", "" },
    };
    for (const auto& c : cases) {
        StringT<char> drive("x"), folder("x"), name("x"), extension("x");
        SplitPath(c.path, drive, folder, name, extension);
        EXPECT_EQ(S(drive), c.drive) << c.path;
        EXPECT_EQ(S(folder), c.folder) << c.path;
        EXPECT_EQ(S(name), c.name) << c.path;
        EXPECT_EQ(S(extension), c.extension) << c.path;
    }
}

TEST(PathUtils, SplitPathMayWriteOverItsInput)
{
    StringT<char> path("C:/a/b.txt");
    StringT<char> drive, folder, extension;
    SplitPath(path, drive, folder, path, extension);
    EXPECT_EQ(S(path), "b");
    EXPECT_EQ(S(folder), "/a/");
}

TEST(PathUtils, RemovesOneTrailingSeparator)
{
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        { "a/b/", "a/b" }, { "a/b//", "a/b/" }, { "/", "" }, { "\\", "" },
        { "a\\", "a" }, { "a", "a" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(RemoveTrailingSeparator(c.path)), c.expected) << c.path;
}

TEST(PathUtils, EnsuresATrailingSlash)
{
    struct Case { const char* path; const char* expected; };
    const Case cases[] = { { "", "/" }, { "a", "a/" }, { "a/", "a/" }, { "a\\", "a\\" }, { "a/b", "a/b/" } };
    for (const auto& c : cases)
        EXPECT_EQ(S(EnsureTrailingSlash(c.path)), c.expected) << c.path;
}

TEST(PathUtils, DirectoryPartIsTheTextBeforeTheLastSeparator)
{
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        { "a/b/c.txt", "a/b" }, { "c.txt", "" }, { "/x", "" }, { "a\\b", "a" }, { "a/b/", "a/b" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(GetDirectoryPart(c.path)), c.expected) << c.path;
}

TEST(PathUtils, RelativePathsNeedASeparatorBoundary)
{
    struct Case { const char* path; const char* base; const char* expected; };
    const Case cases[] = {
        { "data/ui/a.png", "data", "ui/a.png" },
        { "data/ui/a.png", "data/", "ui/a.png" },
        { "data//ui", "data", "ui" },            // every leading separator goes
        { "data\\ui", "data", "ui" },
        { "data", "data", "" },
        { "data2/x", "data", "data2/x" },        // not below "data"
        { "database", "data", "database" },
        { "Data/ui", "data", "Data/ui" },        // case counts
        { "da", "data", "da" },                  // shorter than the base
        { "//a/b", "", "a/b" },                  // an empty base strips leading separators
        { "a/b", "", "a/b" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(MakeRelativePath(c.path, c.base)), c.expected) << c.path << " below " << c.base;
}

TEST(PathUtils, StripsTheTextFromTheLastDot)
{
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        { "x.tar.gz", "x.tar" }, { "a.b/c", "a" }, { "name", "name" }, { ".cfg", "" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(StripExtension(c.path)), c.expected) << c.path;
}

TEST(PathUtils, FileExistsAndSize)
{
    TempDir dir;
    std::string empty = dir.WriteFile("empty.bin", "");
    std::string unicode = dir.WriteFile("Inseln/\u00dcbersicht \u5cf6.json", "{\"a\":1}");
    std::string folder = dir / "Inseln";
    std::string missing = dir / "missing.bin";
    std::string backslashed = dir / "Inseln\\\u00dcbersicht \u5cf6.json";

    struct Case { std::string path; bool exists; int32_t size; };
    const Case cases[] = {
        { unicode, true, 7 },
        { backslashed, true, 7 }, // "\" separates here too
        { empty, true, 0 },
        { missing, false, 0 },    // the same size as an empty file
        { folder, false, 0 },     // a folder is not a file
        { "", false, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(V(c.path)), c.exists) << c.path;
        EXPECT_EQ(GetFileSize(V(c.path)), c.size) << c.path;
    }
}

TEST(PathUtils, RemoveFileRemovesFilesAndLinksOnly)
{
    TempDir dir;
    std::string file = dir.WriteFile("\u00e9t\u00e9.txt", "x");
    std::string target = dir.WriteFile("target.txt", "kept");
    fs::create_symlink(target, dir / "link.txt");
    fs::create_directory(dir / "folder");

    EXPECT_TRUE(RemoveFile(V(file)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(RemoveFile(V(file)));

    EXPECT_TRUE(RemoveFile(V(dir / "link.txt")));
    EXPECT_EQ(TempDir::ReadFile(target), "kept");

    EXPECT_FALSE(RemoveFile(V(dir / "folder")));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(PathUtils, RenameFileNeverReplacesATarget)
{
    TempDir dir;
    std::string from = dir.WriteFile("old.sav", "new data");
    std::string to = dir / "\u0441\u0435\u0439\u0432.sav";
    EXPECT_TRUE(RenameFile(V(from), V(to)));
    EXPECT_EQ(TempDir::ReadFile(to), "new data");
    EXPECT_FALSE(fs::exists(from));

    std::string other = dir.WriteFile("other.sav", "other");
    EXPECT_FALSE(RenameFile(V(other), V(to)));
    EXPECT_EQ(TempDir::ReadFile(to), "new data");
    EXPECT_EQ(TempDir::ReadFile(other), "other");

    EXPECT_FALSE(RenameFile(V(dir / "missing"), V(dir / "anything")));
}
