#include "platform/linux/ApplicationView.h"
#include "platform/linux/LocalSettings.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/PlatformFolderOverride.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sys/stat.h>

using namespace Kest;

namespace {

constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
// Past the 53 bits a double holds, so a reader that goes through floating
// point would change it.
constexpr UniversalTime FarInstant { (int64_t(1) << 62) + 1 };

std::string FilePath(const Testing::PlatformFolderOverride& folders, const std::string& name = "settings.json")
{
    return folders.LocalFolder() + name;
}

// A tool that knows nothing of the engine answers a Python expression about
// the file, bound to d.
bool PythonSays(const std::string& path, const std::string& expression)
{
    return Testing::RunCommand("python3 -c \"import json,sys; d=json.load(open('" + path + "')); sys.exit(0 if ("
                               + expression + ") else 1)\"")
        == 0;
}

unsigned ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

}

TEST(LocalSettings, ValuesOfEveryKindSurviveReopeningWithTheirKinds)
{
    Testing::PlatformFolderOverride folders;
    const std::string text = "a \"quoted\" line\nwith\ttabs, \\ and \xC3\xA9\xE2\x82\xAC";
    {
        LocalSettings settings("settings.json");
        EXPECT_TRUE(settings.SetInt32("small", Int32Min));
        EXPECT_TRUE(settings.SetInt32("large", Int32Max));
        EXPECT_TRUE(settings.SetString("text", text));
        EXPECT_TRUE(settings.SetString("empty", ""));
        EXPECT_TRUE(settings.SetString("bytes", std::string("\xFF\x00\x01z", 4)));
        EXPECT_TRUE(settings.SetDateTime("far", FarInstant));
        EXPECT_TRUE(settings.SetDateTime("before1601", UniversalTime { -5 }));
        EXPECT_TRUE(settings.SetInt32Array("counts", { 3, -1, Int32Max }));
        EXPECT_TRUE(settings.SetInt32Array("none", {}));
        EXPECT_TRUE(settings.SetDateTimeArray("times", { UniversalTime { 1 }, FarInstant }));
    }
    LocalSettings again("settings.json");
    EXPECT_EQ(again.GetInt32("small"), Int32Min);
    EXPECT_EQ(again.GetInt32("large"), Int32Max);
    EXPECT_EQ(again.GetString("text"), text);
    EXPECT_EQ(again.GetString("empty"), "");
    EXPECT_EQ(again.GetString("bytes"), std::string("\xFF\x00\x01z", 4)) << "not UTF-8, and a NUL inside";
    EXPECT_EQ(again.GetDateTime("far"), FarInstant);
    EXPECT_EQ(again.GetDateTime("before1601"), UniversalTime { -5 });
    EXPECT_EQ(again.GetInt32Array("counts"), (std::vector<int32_t> { 3, -1, Int32Max }));
    EXPECT_EQ(again.GetInt32Array("none"), std::vector<int32_t> {});
    EXPECT_EQ(again.GetDateTimeArray("times"), (std::vector<UniversalTime> { UniversalTime { 1 }, FarInstant }));
    EXPECT_EQ(again.GetValueCount(), 10);
}

TEST(LocalSettings, AValueReadAsAnotherKindIsAbsent)
{
    Testing::PlatformFolderOverride folders;
    LocalSettings settings("settings.json");
    settings.SetInt32("Int32", 1);
    settings.SetString("String", "1");
    settings.SetDateTime("DateTime", UniversalTime { 1 });
    settings.SetInt32Array("Int32[]", { 1 });
    settings.SetDateTimeArray("DateTime[]", { UniversalTime { 1 } });
    struct Case {
        const char* name;
        SettingKind kind;
    };
    const Case cases[] = {
        { "Int32", SettingKind::Int32 },
        { "String", SettingKind::String },
        { "DateTime", SettingKind::DateTime },
        { "Int32[]", SettingKind::Int32Array },
        { "DateTime[]", SettingKind::DateTimeArray },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.GetKind(c.name), c.kind) << c.name;
        EXPECT_EQ(settings.GetInt32(c.name).has_value(), c.kind == SettingKind::Int32) << c.name;
        EXPECT_EQ(settings.GetString(c.name).has_value(), c.kind == SettingKind::String) << c.name;
        EXPECT_EQ(settings.GetDateTime(c.name).has_value(), c.kind == SettingKind::DateTime) << c.name;
        EXPECT_EQ(settings.GetInt32Array(c.name).has_value(), c.kind == SettingKind::Int32Array) << c.name;
        EXPECT_EQ(settings.GetDateTimeArray(c.name).has_value(), c.kind == SettingKind::DateTimeArray) << c.name;
    }
    EXPECT_FALSE(settings.GetKind("missing").has_value());
    EXPECT_FALSE(settings.HasValue("missing"));

    // Writing another kind under a name replaces the value and its kind.
    settings.SetString("Int32", "now a text");
    EXPECT_FALSE(settings.GetInt32("Int32").has_value());
    EXPECT_EQ(settings.GetString("Int32"), "now a text");
    EXPECT_TRUE(settings.Remove("Int32"));
    EXPECT_FALSE(settings.Remove("Int32"));
    EXPECT_FALSE(settings.HasValue("Int32"));
}

TEST(LocalSettings, ContainersKeepTheirValuesAndDeletingOneRemovesThem)
{
    Testing::PlatformFolderOverride folders;
    {
        LocalSettings settings("settings.json");
        SettingsContainer tiles = settings.CreateContainer("TilesDate");
        EXPECT_TRUE(tiles.SetInt32Array("countOnHumans", { 2, 1 }));
        EXPECT_TRUE(tiles.SetDateTimeArray("timesOnHumans", { UniversalTime { 10 }, UniversalTime { 20 } }));
        tiles.CreateContainer("inner").SetString("deep", "value");
        settings.SetInt32("freeHumans", 3);
        // A value and a container may share a name: they are apart.
        settings.SetString("TilesDate", "a value");
    }
    LocalSettings settings("settings.json");
    ASSERT_TRUE(settings.HasContainer("TilesDate"));
    std::optional<SettingsContainer> tiles = settings.OpenContainer("TilesDate");
    ASSERT_TRUE(tiles.has_value());
    EXPECT_EQ(tiles->GetInt32Array("countOnHumans"), (std::vector<int32_t> { 2, 1 }));
    EXPECT_EQ(tiles->OpenContainer("inner")->GetString("deep"), "value");
    EXPECT_FALSE(tiles->HasValue("freeHumans")) << "values belong to their own container";
    EXPECT_EQ(settings.GetString("TilesDate"), "a value");

    // Opening an existing container again gives the same one.
    EXPECT_EQ(settings.CreateContainer("TilesDate").GetInt32Array("countOnHumans"), (std::vector<int32_t> { 2, 1 }));

    EXPECT_TRUE(settings.DeleteContainer("TilesDate"));
    EXPECT_FALSE(settings.DeleteContainer("TilesDate"));
    EXPECT_FALSE(settings.HasContainer("TilesDate"));
    EXPECT_FALSE(settings.OpenContainer("TilesDate").has_value());
    EXPECT_FALSE(tiles->Exists());
    EXPECT_FALSE(tiles->GetInt32Array("countOnHumans").has_value());
    EXPECT_FALSE(tiles->SetInt32("late", 1)) << "a deleted container takes no values";
    EXPECT_EQ(settings.GetInt32("freeHumans"), 3);
    EXPECT_EQ(settings.GetString("TilesDate"), "a value");

    LocalSettings reopened("settings.json");
    EXPECT_FALSE(reopened.HasContainer("TilesDate"));
    // Made again, it starts empty.
    EXPECT_EQ(reopened.CreateContainer("TilesDate").GetValueCount(), 0);
}

TEST(LocalSettings, TheFileIsTypedJsonThatOtherToolsRead)
{
    Testing::PlatformFolderOverride folders;
    LocalSettings settings("settings.json");
    settings.SetString("gamescreenmode", "auto");
    settings.SetInt32("freeHumans", 3);
    settings.CreateContainer("TilesDate").SetDateTimeArray("timesOnHumans", { FarInstant });
    EXPECT_TRUE(PythonSays(FilePath(folders),
                           "d['settingsFormat']==1 and d['values']['gamescreenmode']=={'String':'auto'}"
                           " and d['values']['freeHumans']=={'Int32':3}"
                           " and d['containers']['TilesDate']['values']['timesOnHumans']=={'DateTime[]':["
                               + std::to_string(FarInstant.ticks) + "]}"));
}

TEST(LocalSettings, AFileOfTheEarlierUntypedFormIsRead)
{
    Testing::PlatformFolderOverride folders;
    folders.Dir().WriteFile("local/settings.json",
                            "{ \"gamescreenmode\": \"auto\", \"launchwindowingmode\": 2, \"volume\": 0.75,"
                            " \"muted\": true, \"huge\": 99999999999 }");
    Testing::LogRecorder log;
    LocalSettings settings("settings.json");
    EXPECT_EQ(settings.GetString("gamescreenmode"), "auto");
    EXPECT_EQ(settings.GetInt32("launchwindowingmode"), 2);
    EXPECT_EQ(settings.GetValueCount(), 2) << "only texts and 32-bit whole numbers were ever stored";
    EXPECT_TRUE(log.Contains("Left out 3 entries of 'settings.json'"));
    EXPECT_FALSE(log.Contains("0.75"));

    // The next write turns it into the typed form and keeps what was read.
    EXPECT_TRUE(settings.SetInt32("freeHumans", 1));
    EXPECT_TRUE(PythonSays(FilePath(folders), "d['settingsFormat']==1 and d['values']['gamescreenmode']=={'String':'auto'}"
                                              " and 'volume' not in d['values']"));
}

TEST(LocalSettings, AnUnreadableFileReadsAsEmptyAndIsReplacedWhole)
{
    Testing::PlatformFolderOverride folders;
    folders.Dir().WriteFile("local/settings.json", "{ \"fbaccesstoken2\": \"SECRET-TOKEN\", not json");
    Testing::LogRecorder log;
    LocalSettings settings("settings.json");
    EXPECT_FALSE(settings.HasValue("gamescreenmode"));
    EXPECT_TRUE(log.Contains("[LocalSettings]: Can't read 'settings.json', starting empty."));
    EXPECT_FALSE(log.Contains("SECRET-TOKEN"));
    EXPECT_TRUE(settings.SetString("gamescreenmode", "auto"));
    EXPECT_EQ(Testing::TempDir::ReadFile(FilePath(folders)).find("not json"), std::string::npos);
}

TEST(LocalSettings, TheFilesArePrivateWhateverTheUmask)
{
    for (const mode_t mask : { mode_t(022), mode_t(0), mode_t(0277) }) {
        Testing::PlatformFolderOverride folders;
        const mode_t saved = ::umask(mask);
        LocalSettings settings("settings.json");
        const bool stored = settings.SetString("fbaccesstoken2", "token");
        ::umask(saved);
        ASSERT_TRUE(stored) << "umask " << std::oct << mask;
        EXPECT_EQ(ModeOf(FilePath(folders)), 0600u) << "umask " << std::oct << mask;
        EXPECT_EQ(ModeOf(FilePath(folders) + ".lock"), 0600u) << "umask " << std::oct << mask;
        EXPECT_EQ(ModeOf(folders.LocalFolder()), 0700u) << "umask " << std::oct << mask;
        // A file of an earlier version with wider rights is replaced by a private one.
        ::chmod(FilePath(folders).c_str(), 0644);
        EXPECT_TRUE(settings.SetString("fbaccesstoken2", "token2"));
        EXPECT_EQ(ModeOf(FilePath(folders)), 0600u);
    }
}

TEST(LocalSettings, NoValueReachesTheLogWhenWritingFails)
{
    Testing::TempDir dir;
    // The local folder would have to be made below a file: nothing can be written.
    dir.WriteFile("blocker", "");
    SetLocalFolderOverride(dir / "blocker/local");
    {
        Testing::LogRecorder log;
        LocalSettings settings("settings.json");
        EXPECT_FALSE(settings.SetString("fbaccesstoken2", "SECRET-TOKEN"));
        EXPECT_EQ(settings.GetString("fbaccesstoken2"), "SECRET-TOKEN") << "kept in memory";
        EXPECT_FALSE(settings.SetInt32("freeHumans", 424242));
        EXPECT_TRUE(log.Contains("[LocalSettings]: Can't write 'settings.json'"));
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
            EXPECT_EQ(line.find("424242"), std::string::npos) << line;
        }
    }
    SetLocalFolderOverride("");
}

TEST(LocalSettings, TwoStoresOfOneFileKeepEachOthersChanges)
{
    Testing::PlatformFolderOverride folders;
    LocalSettings first("settings.json");
    LocalSettings second("settings.json");
    EXPECT_TRUE(first.SetInt32("a", 1));
    EXPECT_TRUE(second.SetInt32("b", 2));
    EXPECT_TRUE(first.SetInt32("c", 3));
    // Each write took in the other's, so the file holds all three.
    LocalSettings reader("settings.json");
    EXPECT_EQ(reader.GetInt32("a"), 1);
    EXPECT_EQ(reader.GetInt32("b"), 2);
    EXPECT_EQ(reader.GetInt32("c"), 3);
    // A store serves what it read until it writes or is told to read again.
    EXPECT_FALSE(second.HasValue("c"));
    second.Reload();
    EXPECT_EQ(second.GetInt32("c"), 3);
}

TEST(LocalSettings, TheGamesValuesFollowTheLocalFolder)
{
    Testing::PlatformFolderOverride folders;
    EXPECT_EQ(LocalSettings::Values().GetFilePath(), FilePath(folders));
    LocalSettings::Values().SetString("gamescreenmode", "auto");
    LocalSettings::Values().Reload();
    EXPECT_EQ(LocalSettings::Values().GetString("gamescreenmode"), "auto");
}

TEST(ApplicationView, RemembersThePreferredLaunchModeInItsOwnFile)
{
    Testing::PlatformFolderOverride folders;
    ApplicationView::Reload();
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::Auto);
    ApplicationView::SetPreferredLaunchWindowingMode(ApplicationView::WindowingMode::FullScreen);
    ApplicationView::Reload();
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::FullScreen);
    EXPECT_TRUE(PythonSays(FilePath(folders, "view.json"), "d['values']['launchwindowingmode']=={'Int32':2}"));
    ApplicationView::Reload();
}
