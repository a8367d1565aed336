#pragma once

#include "engine/resources/Bitmap.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIServices.h"
#include "engine/resources/TextureAtlas.h"
#include "engine/ui/tests/TestApplication.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Kest::Testing {

// A folder of real image files made with ImageMagick, mounted on the resource
// manager of an application stand-in that lives as long as this object, so widgets
// get their images through the real lookup (TextureAtlas::GetImage). Layout
// files written here are found through the same root file system.
class UITestImages {
public:
    UITestImages() { UIServices::Reset(); }
    ~UITestImages() { UIServices::Reset(); }
    UITestImages(const UITestImages&) = delete;
    UITestImages& operator=(const UITestImages&) = delete;

    // A PNG of that size under the name (plus ".png").
    void MakeImage(const std::string& name, int width, int height, const std::string& colour = "#336699")
    {
        const std::string path = m_dir / (name + ".png");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const std::string command = "convert -size " + std::to_string(width) + "x" + std::to_string(height) + " xc:'"
                                    + colour + "' " + path;
        EXPECT_EQ(RunCommand(command), 0) << command;
    }
    void WriteFile(const std::string& name, const std::string& text) { m_dir.WriteFile(name, text); }
    // Mounts the folder; call after the files are made.
    void Mount()
    {
        LogRecorder quiet;
        Resources().MountDirectory(m_dir.Path().string().c_str(), 1.0f, 1);
    }

    // The image the lookup gives for the path in the group.
    Image Find(const StringT<char>& path, const char* group = "HUD")
    {
        return TextureAtlas::GetImage(path, StringT<char>(group), true, true);
    }
    // Whether a lookup found the path in the group (without looking it up).
    bool Holds(const char* path, const char* group)
    {
        return Resources().FindResource(StringT<char>(path), StringT<char>(group), Bitmap::StaticMetainfo(), true)
               != nullptr;
    }
    // How many lookups found an image, a repeated one included.
    int32_t FoundLookups() { return Resources().GetLoadedCount(); }

    ResourceManager& Resources() { return m_app.Resources(); }

private:
    TempDir m_dir;
    TestApplication m_app;
};

}
