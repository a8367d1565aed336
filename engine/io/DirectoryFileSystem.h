#pragma once

#include "engine/io/FileSystem.h"

#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>

namespace Kest {

// A local folder served as a file system. The folder is listed on first use and
// the listing kept (unless cache listing is off), so status questions never
// touch the disk; opening always goes to the disk.
class DirectoryFileSystem : public FileSystem {
    KEST_METAINFO(DirectoryFileSystem, FileSystem)
public:
    // Folders nested deeper than this below the root are not entered: a
    // listing must end even on a tree that links back into itself.
    static constexpr int32_t MaxScanDepth = 64;

    // The root becomes the path with "/" appended unless it already ends in a
    // separator ("/" for an empty path). Nothing is read yet.
    DirectoryFileSystem(const StringT<char>& root, bool cacheListing);
    ~DirectoryFileSystem() override;

    bool ListFiles(std::vector<StringT<char>>& out) override;
    FileStatus GetFileStatus(const StringT<char>& path) override;
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path) override;
    bool GetNativePath(const StringT<char>& path, StringT<char>* out) const override;
    StringT<char> GetDescription() const override { return m_root; }

    // Forgets the listing and lists the folder again.
    void Rescan();

    const StringT<char>& GetRoot() const { return m_root; }
    bool IsCacheListing() const { return m_cacheListing; }

private:
    void ScanFolder(const StringT<char>& relativeFolder, int32_t depth);

    StringT<char> m_root;
    bool m_cacheListing { true };
    bool m_dirty { true };
    std::unordered_set<StringT<char>> m_files;
    // Folders (device, inode) entered during the running scan; a folder met a
    // second time through a link is skipped.
    std::set<std::pair<uint64_t, uint64_t>> m_visitedFolders;
};

}
