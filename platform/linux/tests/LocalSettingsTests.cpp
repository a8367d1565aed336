#include "platform/linux/ApplicationView.h"
#include "platform/linux/LocalSettings.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Kest;

namespace {

class LocalFolder {
public:
    LocalFolder() { SetLocalFolderOverride(m_dir.Path().string()); }
    ~LocalFolder() { SetLocalFolderOverride(""); }
    const Testing::TempDir& Dir() const { return m_dir; }

private:
    Testing::TempDir m_dir;
};

}

TEST(LocalFolder, FollowsXdgDataHomeThenHome)
{
    SetLocalFolderOverride("");
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(GetLocalFolder(), "/data/x/TheVesker");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(GetLocalFolder(), "/home/p/.local/share/TheVesker");
    SetLocalFolderOverride("/t");
    EXPECT_EQ(GetLocalFolder(), "/t");
    SetLocalFolderOverride("");

    if (savedXdg)
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (savedHome)
        setenv("HOME", keepHome.c_str(), 1);
}

TEST(LocalSettings, ValuesSurviveARestartAsJson)
{
    LocalFolder folder;
    {
        LocalSettings settings("settings.json");
        EXPECT_TRUE(settings.Lookup("gamescreenmode").IsNone());
        EXPECT_TRUE(settings.Insert("gamescreenmode", Json::Value("auto")));
        EXPECT_TRUE(settings.Insert("volume", Json::Value(70)));
    }
    // Checked by a tool that knows nothing of the engine.
    EXPECT_EQ(Testing::RunCommand("python3 -c \"import json,sys; d=json.load(open('" + (folder.Dir() / "settings.json")
                                  + "')); sys.exit(0 if d=={'gamescreenmode':'auto','volume':70} else 1)\""),
              0);
    LocalSettings again("settings.json");
    EXPECT_EQ(again.Lookup("gamescreenmode").AsString(), "auto");
    EXPECT_EQ(again.Lookup("volume").AsInt(), 70);
    EXPECT_TRUE(again.Remove("volume"));
    EXPECT_FALSE(again.HasKey("volume"));
    EXPECT_FALSE(again.Remove("volume"));
}

TEST(LocalSettings, AnUnreadableFileReadsAsEmptyAndIsReplacedWhole)
{
    LocalFolder folder;
    folder.Dir().WriteFile("settings.json", "{ not json");
    Testing::LogRecorder log;
    LocalSettings settings("settings.json");
    EXPECT_FALSE(settings.HasKey("gamescreenmode"));
    EXPECT_TRUE(log.Contains("[LocalSettings]"));
    EXPECT_TRUE(settings.Insert("gamescreenmode", Json::Value("auto")));
    EXPECT_EQ(Testing::TempDir::ReadFile(folder.Dir() / "settings.json").find("not json"), std::string::npos);
}

TEST(ApplicationView, RemembersThePreferredLaunchModeInItsOwnFile)
{
    LocalFolder folder;
    ApplicationView::Reload();
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::Auto);
    ApplicationView::SetPreferredLaunchWindowingMode(ApplicationView::WindowingMode::FullScreen);
    ApplicationView::Reload();
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::FullScreen);
    EXPECT_NE(Testing::TempDir::ReadFile(folder.Dir() / "view.json").find("2"), std::string::npos);
    ApplicationView::Reload();
}

TEST(LocalSettings, InsertingAgainReplacesTheValue)
{
    LocalFolder folder;
    LocalSettings settings("settings.json");
    settings.Insert("mode", Json::Value(2));
    settings.Insert("mode", Json::Value(0));
    LocalSettings again("settings.json");
    EXPECT_EQ(again.Lookup("mode").AsInt(), 0);
}
