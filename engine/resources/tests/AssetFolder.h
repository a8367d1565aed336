#pragma once

#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "testsupport/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kest::Testing {

// A temporary folder of asset files mounted into a root file system of its
// own, which is the process's current root for the life of the object. Files
// are written or made with real tools first, then mounted.
class AssetFolder {
public:
    explicit AssetFolder(float scale = 1.0f) : m_scale(scale) {}

    // Runs "convert ARGUMENTS 'PATH'" with ImageMagick.
    void Convert(const std::string& arguments, const std::string& name) const;
    // Runs a command with "{}" replaced by the quoted path of the named file.
    void Run(const std::string& command, const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const { m_dir.WriteFile(name, bytes); }
    std::string Read(const std::string& name) const { return TempDir::ReadFile(m_dir / name); }
    std::string PathOf(const std::string& name) const { return m_dir / name; }

    // Mounts what is in the folder now; files added later need Remount.
    void Mount();
    void Remount();

    RootFileSystem& Root() { return m_root; }

private:
    TempDir m_dir;
    float m_scale { 1.0f };
    RootFileSystem m_root;
    std::unique_ptr<DirectoryFileSystem> m_folder;
};

// A KTX 1.1 file with one uncompressed RGBA level (4 bytes per pixel) of the
// given size, its pixels all the given byte; more levels halve the size.
std::string MakeKtxRgba(uint32_t width, uint32_t height, uint32_t levels = 1, char fill = '\x40');

}
