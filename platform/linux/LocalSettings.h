#pragma once

#include "platform/linux/PlatformFolders.h"
#include "platform/linux/SettingsContainer.h"

#include <string>

namespace Kest {

// The application's local settings: the root container of one typed settings
// file in the local folder, with child containers below it (see
// SettingsContainer and SettingsStore for what is kept and how it is written).
// The game, the store-utilities library and a process that only reads them
// (the tile updater) share the file; none of them ever sees half of it.
//
// The file is read at the first access, so that a test's folder override
// applies. A file that cannot be read or parsed reads as empty (and logs one
// line naming the file, never its content). A file of the earlier untyped
// form is read with its texts as String and its whole numbers as Int32.
class LocalSettings : public SettingsContainer {
public:
    // The game's own values ("settings.json" in the local folder).
    static LocalSettings& Values();

    // fileName is relative to the local folder.
    explicit LocalSettings(std::string fileName);
    LocalSettings(const LocalSettings&) = delete;
    LocalSettings& operator=(const LocalSettings&) = delete;

    // Drops what was read, so that the next access reads the file again
    // (after the local folder moved, or to see another process's writes).
    void Reload();
    std::string GetFilePath() const;
};

}
