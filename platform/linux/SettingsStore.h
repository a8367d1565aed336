#pragma once

#include "platform/linux/UniversalTime.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <variant>
#include <vector>

namespace Kest {

// One settings file: a tree of containers that hold typed, named values. The
// tree is read at first use and served from memory; every change is applied to
// the file as it is on disk at that moment and written whole, so several
// stores of one file (other processes, a library with a store of its own) add
// to each other's changes instead of undoing them.
//
// A write holds an exclusive lock on a companion file ("<name>.lock") and
// goes through a temporary file that is flushed to the disk, renamed over the
// old one, and followed by a flush of the folder: a reader, or a writer that
// dies at any point, leaves the old file or the new one, never part of one.
// The files are readable by the player only, whatever the umask, since they
// may hold access tokens; no value ever reaches the log.
class SettingsStore {
public:
    // The kinds, in the order of SettingKind.
    using Value = std::variant<int32_t, std::string, UniversalTime, std::vector<int32_t>, std::vector<UniversalTime>>;
    struct Node {
        std::map<std::string, Value, std::less<>> values;
        std::map<std::string, std::unique_ptr<Node>, std::less<>> containers;
    };
    using Path = std::vector<std::string>;

    // What a change did to the tree.
    enum class Effect { Changed, Same, Missing };

    // fileName is relative to the local folder, which is looked up at every
    // read of the file, so that a test's folder override applies.
    explicit SettingsStore(std::string fileName);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Calls read with the container at path, or null when there is none,
    // under the store's lock.
    template <typename Read>
    auto Inspect(const Path& path, Read&& read)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        EnsureLoaded();
        return read(static_cast<const Node*>(Find(*m_root, path)));
    }

    // Runs change on the root and writes the file when it changed something.
    // True when the tree now holds the change and the file does too; a change
    // whose container is missing, or a file that cannot be written, gives
    // false (the change stays in memory in the second case).
    bool Change(const std::function<Effect(Node& root)>& change);

    // Drops the tree; the next access reads the file again.
    void Reload();
    std::string GetFilePath() const;
    const std::string& GetFileName() const { return m_fileName; }

    // The container at path below root, or null.
    static Node* Find(Node& root, const Path& path);

    // The file's text form, and its reading. Parse gives false for a text
    // that is no settings file at all; values of no known kind are left out
    // and counted in dropped.
    static std::string Serialize(const Node& root);
    static bool Parse(const std::string& text, Node& root, int32_t& dropped);

private:
    // What identifies the file's current version on disk.
    struct Stamp {
        bool exists { false };
        dev_t device { 0 };
        ino_t inode { 0 };
        off_t size { 0 };
        timespec modified {};
        bool operator==(const Stamp& other) const;
    };

    void EnsureLoaded();
    void LoadFromDisk();
    bool Save();
    Stamp ReadStamp() const;

    std::string m_fileName;
    std::mutex m_mutex;
    std::unique_ptr<Node> m_root;
    bool m_loaded { false };
    Stamp m_stamp;
};

}
