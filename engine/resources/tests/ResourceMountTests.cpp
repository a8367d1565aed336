#include "engine/core/Array.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/resources/ImageIndex.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/tests/ResourceTestFiles.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::TempDir;

namespace {

int CountLines(const LogRecorder& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log.Lines())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::string ReadAll(ResourceManager& manager, const char* path)
{
    std::unique_ptr<Stream> stream = manager.OpenFile(path);
    if (!stream)
        return "<missing>";
    std::vector<uint8_t> bytes = stream->ReadToEnd();
    return std::string(bytes.begin(), bytes.end());
}

}

TEST(ResourceMounts, SameFolderMountsOnce)
{
    TempDir dir;
    dir.WriteFile("Data/a.txt", "a");
    LogRecorder log;
    ResourceManager manager(nullptr);
    const float scale = 1.0f;
    manager.MountDirectory((dir / "Data").c_str(), scale, 1);
    manager.MountDirectory((dir / "Data").c_str(), scale, 1);
    EXPECT_EQ(manager.GetMountCount(), 1);
    EXPECT_EQ(manager.GetRootFileSystem()->GetMountCount(), 1);
    EXPECT_EQ(CountLines(log, "[RootFileSystem]: Indexed 1 files in"), 1);
}

TEST(ResourceMounts, LaterMountWinsAndScaleTravelsWithTheFile)
{
    TempDir dir;
    dir.WriteFile("Base/a.txt", "base");
    dir.WriteFile("Base/only.txt", "only");
    dir.WriteFile("Patch/a.txt", "patch");
    LogRecorder log;
    ResourceManager manager(nullptr);
    manager.MountDirectory((dir / "Base").c_str(), 1.0f, 1);
    manager.MountDirectory((dir / "Patch").c_str(), 2.0f, 1);
    EXPECT_EQ(ReadAll(manager, "a.txt"), "patch");
    EXPECT_EQ(ReadAll(manager, "only.txt"), "only");
    float scale = 0.0f;
    EXPECT_NE(manager.OpenFile("a.txt", scale), nullptr);
    EXPECT_EQ(scale, 2.0f);
}

TEST(ResourceMounts, ArchiveWithTwoInnerFoldersMountsTwice)
{
    TempDir dir;
    dir.WriteFile("src/One/x.txt", "one");
    dir.WriteFile("src/Two/x.txt", "two");
    ASSERT_TRUE(Kest::Testing::MakeZip(dir, "src", "pack.zip"));
    LogRecorder log;
    ResourceManager manager(nullptr);
    const StringT<char> archive = (dir / "pack.zip").c_str();
    manager.MountZip(archive, "One", 1.0f);
    manager.MountZip(archive, "Two", 1.0f);
    manager.MountZip(archive, "Two", 1.0f);
    EXPECT_EQ(manager.GetMountCount(), 2);
    EXPECT_EQ(ReadAll(manager, "x.txt"), "two");
}

TEST(ResourceMounts, ZipFailuresAreLoggedAndRetried)
{
    TempDir dir;
    dir.WriteFile("plain.zip", "this is plain text, not an archive");
    LogRecorder log;
    ResourceManager manager(nullptr);
    const StringT<char> plain = (dir / "plain.zip").c_str();
    manager.MountZip(plain, "", 1.0f);
    manager.MountZip(plain, "", 1.0f);
    const std::string expected
        = "[ResMgr]: error: Failed opening zip '" + (dir / "plain.zip") + "': Stream is not a valid zip-archive.\n";
    EXPECT_EQ(CountLines(log, expected.substr(0, expected.size() - 1)), 2);
    EXPECT_EQ(manager.GetMountCount(), 0);

    const StringT<char> missing = (dir / "missing.zip").c_str();
    manager.MountZip(missing, "", 1.0f);
    EXPECT_TRUE(log.Contains("[ResMgr]: error: Failed opening '" + (dir / "missing.zip") + "' for reading.\n"));
    EXPECT_EQ(manager.GetMountCount(), 0);
}

TEST(ResourceMounts, ImagesIndexIsReadPerMountAndAgainAfterRemount)
{
    TempDir dir;
    const ImageInfo info { 10, 20, 1.0f, PixelFormat::A8 };
    dir.WriteFile("Data/imageindex", Kest::Testing::ImageIndexBytes({ { "Images/a.png", info } }));
    dir.WriteFile("Other/b.txt", "b");
    LogRecorder log;
    ResourceManager manager(nullptr);
    manager.MountDirectory((dir / "Data").c_str(), 1.0f, 1);
    manager.MountDirectory((dir / "Other").c_str(), 1.0f, 1);
    FileSystem* data = manager.GetRootFileSystem()->FindFileSystem("imageindex");
    ASSERT_NE(data, nullptr);
    const ImageIndex* index = manager.FindImageIndex(data);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->Find("Images/a.png")->height, 20);
    EXPECT_EQ(manager.FindImageIndex(manager.GetRootFileSystem()->FindFileSystem("b.txt")), nullptr);

    manager.UnmountAll();
    EXPECT_TRUE(log.Contains("[RootFileSystem]: Umounting all file systems.\n"));
    EXPECT_FALSE(manager.FileExists("b.txt"));
    EXPECT_FALSE(manager.FileExists("imageindex"));
    EXPECT_EQ(manager.GetMountCount(), 0);

    manager.MountDirectory((dir / "Data").c_str(), 1.0f, 1);
    data = manager.GetRootFileSystem()->FindFileSystem("imageindex");
    ASSERT_NE(manager.FindImageIndex(data), nullptr);
}

TEST(ResourceMounts, DamagedImagesIndexIsDropped)
{
    TempDir dir;
    dir.WriteFile("Data/imageindex", "imgx\1\0\0\0");
    LogRecorder log;
    ResourceManager manager(nullptr);
    manager.MountDirectory((dir / "Data").c_str(), 1.0f, 1);
    EXPECT_TRUE(log.Contains("[ResMgr]: error: Failed loading image index file."));
    EXPECT_EQ(manager.FindImageIndex(manager.GetRootFileSystem()->FindFileSystem("imageindex")), nullptr);
}

TEST(ResourceMounts, ListFilesFiltersByPrefixAndSuffix)
{
    TempDir dir;
    dir.WriteFile("Data/Anim/a.png", "");
    dir.WriteFile("Data/Anim/b.jpg", "");
    dir.WriteFile("Data/Other/c.png", "");
    LogRecorder log;
    ResourceManager manager(nullptr);
    manager.MountDirectory((dir / "Data").c_str(), 1.0f, 1);
    Array<StringT<char>> list;
    list.Add("stale");
    manager.ListFiles("Anim", ".png", list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "Anim/a.png");
    manager.ListFiles("Anim", list);
    EXPECT_EQ(list.Count(), 2);
}
