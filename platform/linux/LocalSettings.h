#pragma once

#include "engine/json/JsonValue.h"

#include <mutex>
#include <string>

namespace Kest {

// The application's local folder: $XDG_DATA_HOME/TheVesker, or
// ~/.local/share/TheVesker when that is unset. Tests point it elsewhere with
// SetLocalFolderOverride (an empty text restores the default).
std::string GetLocalFolder();
void SetLocalFolderOverride(const std::string& folder);

// A small persistent map from names to values (text, numbers, booleans),
// kept as one JSON object in a file of the local folder. Every change is
// written at once, through a temporary file that replaces the old one, so a
// crash never leaves half a file. A file that cannot be read or parsed reads
// as empty (and logs one line).
class LocalSettings {
public:
    // The game's own values ("settings.json" in the local folder).
    static LocalSettings& Values();

    // fileName is relative to the local folder, read when first used, so
    // that a test's folder override applies.
    explicit LocalSettings(std::string fileName);

    // None when the name is absent.
    Json::Value Lookup(const std::string& name);
    bool HasKey(const std::string& name);
    // Stores and writes the file; false when it could not be written (the
    // value is kept in memory all the same).
    bool Insert(const std::string& name, const Json::Value& value);
    bool Remove(const std::string& name);

    // Drops what was read, so that the next access reads the file again.
    void Reload();
    std::string GetFilePath() const;

private:
    void EnsureLoaded();
    bool Save();

    std::string m_fileName;
    std::mutex m_mutex;
    Json::Value m_values;
    bool m_loaded { false };
};

}
