#include "platform/linux/PlatformFolders.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/PlatformFolderOverride.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace Kest;

namespace {

// Sets environment variables (null unsets) while it exists.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            m_saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        }
    }
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

unsigned FolderMode(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    return info.st_mode & 07777;
}

}

TEST(PlatformFolders, TheLocalFolderFollowsXdgDataHomeThenHomeAndIsMadeOnFirstUse)
{
    Testing::TempDir dir;
    const std::string home = dir / "home";
    const std::string data = dir / "data";
    {
        Environment environment { { "HOME", home.c_str() }, { "XDG_DATA_HOME", data.c_str() } };
        EXPECT_EQ(GetLocalFolder(), data + "/TheVesker/");
        EXPECT_EQ(FolderMode(data + "/TheVesker"), 0700u);
    }
    {
        // Unset, empty or relative: the XDG rules fall back to the home folder.
        for (const char* value : { static_cast<const char*>(nullptr), "", "relative/data" }) {
            Environment environment { { "HOME", home.c_str() }, { "XDG_DATA_HOME", value } };
            EXPECT_EQ(GetLocalFolder(), home + "/.local/share/TheVesker/") << (value ? value : "(unset)");
        }
        EXPECT_EQ(FolderMode(home + "/.local/share/TheVesker"), 0700u);
        EXPECT_EQ(FolderMode(home + "/.local"), 0700u) << "folders made on the way are private too";
    }
    // A folder that went away while running is made again.
    std::filesystem::remove_all(data);
    Environment environment { { "XDG_DATA_HOME", data.c_str() } };
    EXPECT_EQ(GetLocalFolder(), data + "/TheVesker/");
    EXPECT_EQ(FolderMode(data + "/TheVesker"), 0700u);
}

TEST(PlatformFolders, ThePicturesFolderComesFromUserDirsElsePictures)
{
    Testing::TempDir dir;
    const std::string home = dir / "home";
    const std::string config = dir / "config";
    Environment environment { { "HOME", home.c_str() }, { "XDG_CONFIG_HOME", config.c_str() } };
    EXPECT_EQ(GetPicturesFolder(), home + "/Pictures/") << "no user-dirs.dirs";
    dir.WriteFile("config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(GetPicturesFolder(), home + "/Bilder/");
    EXPECT_FALSE(std::filesystem::exists(home + "/Bilder")) << "the player's folder is never made here";

    Environment noConfig { { "XDG_CONFIG_HOME", nullptr } };
    dir.WriteFile("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/media/photos\"\n");
    EXPECT_EQ(GetPicturesFolder(), "/media/photos/");
}

TEST(PlatformFolders, UserDirsEntriesAreReadAsTheXdgToolWritesThem)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        { "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures/" },
        { "  XDG_PICTURES_DIR = \"$HOME/My \\\"Shots\\\"\"\n", "/home/p/My \"Shots\"/" },
        { "XDG_PICTURES_DIR=\"/srv/pictures/\"", "/srv/pictures/" },
        { "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p/" },
        { "# XDG_PICTURES_DIR=\"/commented\"\n", "" },
        { "XDG_PICTURES_DIR=\"relative/path\"\n", "" },
        { "XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", "" },
        { "XDG_PICTURES_DIR=\"/unterminated\n", "" },
        { "XDG_PICTURES_DIRS=\"/other\"\n", "" },
        { "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", "/second/" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPicturesDirEntry(c.text, "/home/p"), c.expected) << c.text;
}

TEST(PlatformFolders, TheRuntimeFolderFollowsXdgRuntimeDirElseTheLocalFolder)
{
    Testing::TempDir dir;
    const std::string runtime = dir / "run";
    const std::string data = dir / "data";
    {
        Environment environment { { "XDG_RUNTIME_DIR", runtime.c_str() }, { "XDG_DATA_HOME", data.c_str() } };
        EXPECT_EQ(GetRuntimeFolder(), runtime + "/TheVesker/");
        EXPECT_EQ(FolderMode(runtime + "/TheVesker"), 0700u);
    }
    Environment environment { { "XDG_RUNTIME_DIR", nullptr }, { "XDG_DATA_HOME", data.c_str() } };
    EXPECT_EQ(GetRuntimeFolder(), data + "/TheVesker/runtime/");
    EXPECT_EQ(FolderMode(data + "/TheVesker/runtime"), 0700u);
}

TEST(PlatformFolders, TestsPointEveryFolderElsewhere)
{
    Testing::TempDir dir;
    const std::string data = dir / "data";
    Environment environment { { "XDG_DATA_HOME", data.c_str() } };
    {
        Testing::PlatformFolderOverride folders;
        EXPECT_EQ(GetLocalFolder(), folders.LocalFolder());
        EXPECT_EQ(GetPicturesFolder(), folders.PicturesFolder());
        EXPECT_EQ(GetRuntimeFolder(), folders.RuntimeFolder());
        EXPECT_EQ(FolderMode(folders.LocalFolder()), 0700u);
        // An override without its "/" gets one.
        SetPicturesFolderOverride(folders.Dir() / "shots");
        EXPECT_EQ(GetPicturesFolder(), folders.Dir() / "shots/");
    }
    EXPECT_EQ(GetLocalFolder(), data + "/TheVesker/");
}
