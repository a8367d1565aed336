#pragma once

#include "testsupport/TempDir.h"

#include <string>

namespace Kest::Testing {

// Points the local, pictures and runtime folders at fresh folders below one
// temporary folder while it exists, and makes the game's local settings read
// from there; everything goes back to the defaults afterwards.
class PlatformFolderOverride {
public:
    PlatformFolderOverride();
    ~PlatformFolderOverride();
    PlatformFolderOverride(const PlatformFolderOverride&) = delete;
    PlatformFolderOverride& operator=(const PlatformFolderOverride&) = delete;

    // Each ends in "/".
    std::string LocalFolder() const { return m_dir / "local/"; }
    std::string PicturesFolder() const { return m_dir / "pictures/"; }
    std::string RuntimeFolder() const { return m_dir / "runtime/"; }
    const TempDir& Dir() const { return m_dir; }

private:
    TempDir m_dir;
};

}
