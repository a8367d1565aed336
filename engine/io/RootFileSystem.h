#pragma once

#include "engine/core/Array.h"
#include "engine/io/FileSystem.h"
#include "engine/core/CriticalSection.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace Kest {

// The one process-wide view of all mounted content. Mounting a file system
// enters every path it lists into one index; every later question is one exact
// lookup of the path (no case folding, no separator changes) and goes to the
// file system found there. A later mount that lists the same path serves it.
//
// Lookups and opens run under the index lock, so the loading thread and the
// main thread may both use the root; lock order is mount lock, then index lock.
class RootFileSystem {
public:
    // One mount: the file system (not owned) and the scale handed back with
    // every file opened through it.
    struct MountRecord {
        FileSystem* fileSystem { nullptr };
        float scale { 1.0f };
    };

    // Registers itself as the process's root.
    RootFileSystem();
    ~RootFileSystem();
    RootFileSystem(const RootFileSystem&) = delete;
    RootFileSystem& operator=(const RootFileSystem&) = delete;

    // Null before a root was made and after it was destroyed.
    static RootFileSystem* GetInstance();

    // Null is ignored; mounting a file system already mounted changes nothing.
    void Mount(FileSystem* fileSystem, float scale);
    void IndexFileSystem(MountRecord* record);
    // Rebuilds the index from all mounts in mount order.
    void Reindex();
    // Forgets every mount and empties the index; the file systems themselves
    // stay alive and no listener is told.
    void UnmountAll();
    void UnmountAllQuietly();

    void AddListener(FileSystemListener* listener);
    void RemoveListener(FileSystemListener* listener);

    FileStatus GetFileStatus(const StringT<char>& path, FileSystem** servingFileSystem = nullptr);
    bool Exists(const StringT<char>& path);
    bool IsPresent(const StringT<char>& path);
    FileSystem* FindFileSystem(const StringT<char>& path);
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path);
    // The scale of the serving mount is written whenever the path is indexed,
    // also when the open itself fails.
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path, float& scale);

    // Clears out, then appends every indexed path that starts with the prefix
    // and ends with the suffix (an empty text filters nothing), in index order.
    void ListFiles(const StringT<char>& prefix, const StringT<char>& suffix, Array<StringT<char>>& out);
    void ListFiles(const StringT<char>& prefix, Array<StringT<char>>& out);

    int32_t GetMountCount();

private:
    MountRecord* FindRecord(const StringT<char>& path);
    void Unmount(bool log);

    CriticalSection m_mountLock;
    Array<MountRecord*> m_mounts;
    CriticalSection m_indexLock;
    std::unordered_map<StringT<char>, MountRecord*> m_index { 8 };
    // Not locked: listeners come and go only while the managers that own the
    // root are built and torn down.
    std::unordered_set<FileSystemListener*> m_listeners;
};

}
