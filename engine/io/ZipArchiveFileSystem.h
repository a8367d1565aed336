#pragma once

#include "engine/io/FileSystem.h"
#include "engine/io/ZipArchive.h"

#include <memory>
#include <unordered_map>

namespace Kest {

// A zip archive, or one folder inside it, served as a file system. Paths are
// entry names exactly as stored (below the prefix, with the prefix cut off);
// folders and empty entries are not served.
class ZipArchiveFileSystem : public FileSystem {
public:
    // Takes the archive (may be null). A non-empty prefix gets "/" appended
    // unless it already ends in a separator.
    ZipArchiveFileSystem(std::unique_ptr<ZipArchive> archive, const StringT<char>& prefix);
    ~ZipArchiveFileSystem() override;

    bool ListFiles(std::vector<StringT<char>>& out) override;
    FileStatus GetFileStatus(const StringT<char>& path) override;
    // Never with a password; the entry's CRC-32 is still checked.
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path) override;
    // The archive's name, with ":" and the prefix when there is one.
    StringT<char> GetDescription() const override;

    ZipArchive* GetArchive() const { return m_archive.get(); }
    const StringT<char>& GetPrefix() const { return m_prefix; }

private:
    // Builds the entry map on first use; it is never rebuilt.
    bool EnsureIndex();
    bool BuildIndex();

    std::unique_ptr<ZipArchive> m_archive;
    StringT<char> m_prefix;
    bool m_indexed { false };
    std::unordered_map<StringT<char>, ZipArchive::EntryInfo> m_entries { 512 };
};

}
