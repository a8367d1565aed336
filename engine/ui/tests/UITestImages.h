#pragma once

#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/ui/UIServices.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// A folder of real image files made with ImageMagick, mounted as the root
// file system, and an image lookup that answers names of "<name>.png" files
// with bitmaps of the files' sizes. Lookups are counted per name and group.
class UITestImages {
public:
    UITestImages()
    {
        UIServices::Reset();
        UIServices::Get().imageResolver = [this](const StringT<char>& path, const char* group) {
            lookups.push_back(std::string(path.c_str()) + "@" + group);
            return Find(path);
        };
    }
    ~UITestImages() { UIServices::Reset(); }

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
        m_folder = std::make_unique<DirectoryFileSystem>(m_dir.Path().string().c_str(), true);
        m_root.Mount(m_folder.get(), 1.0f);
    }

    Image Find(const StringT<char>& path)
    {
        auto found = m_bitmaps.find(path.c_str());
        if (found != m_bitmaps.end())
            return Image::FromBitmap(found->second.get());
        std::unique_ptr<Stream> stream = m_root.OpenFile(path + ".png");
        ImageInfo info;
        if (!stream || !ReadPngInfo(*stream, &info))
            return Image {};
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->SetInfo(info);
        bitmap->SetValid(true);
        Bitmap* raw = bitmap.get();
        m_bitmaps[path.c_str()] = std::move(bitmap);
        return Image::FromBitmap(raw);
    }

    std::vector<std::string> lookups;

private:
    TempDir m_dir;
    RootFileSystem m_root;
    std::unique_ptr<DirectoryFileSystem> m_folder;
    std::map<std::string, std::unique_ptr<Bitmap>> m_bitmaps;
};

}
