#pragma once

#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"

#include <string>

namespace Kest::Testing {

// A root file system serving one folder while the object exists; code that
// reads through the process-wide root finds the folder's files.
class MountedFolder {
public:
    explicit MountedFolder(const std::string& path)
        : m_folder(StringT<char>(path.c_str()), true)
    {
        m_root.Mount(&m_folder, 1.0f);
    }
    ~MountedFolder() { m_root.UnmountAllQuietly(); }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

private:
    RootFileSystem m_root;
    DirectoryFileSystem m_folder;
};

}
