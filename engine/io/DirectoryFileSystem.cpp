#include "engine/io/DirectoryFileSystem.h"

#include "engine/io/File.h"
#include "engine/io/PathUtils.h"
#include "engine/io/PlatformUtils.h"
#include "engine/text/Format.h"

#include <sys/stat.h>

namespace Kest {

namespace {

bool EndsWithSeparator(const StringT<char>& path)
{
    return !path.empty() && (path[path.size() - 1] == '/' || path[path.size() - 1] == '\\');
}

}

DirectoryFileSystem::DirectoryFileSystem(const StringT<char>& root, bool cacheListing)
    : m_root(EnsureTrailingSlash(root))
    , m_cacheListing(cacheListing)
{
}

DirectoryFileSystem::~DirectoryFileSystem() = default;

bool DirectoryFileSystem::ListFiles(std::vector<StringT<char>>& out)
{
    if (m_dirty || !m_cacheListing)
        Rescan();
    out.reserve(out.size() + m_files.size());
    for (const StringT<char>& path : m_files)
        out.push_back(path);
    return true;
}

FileStatus DirectoryFileSystem::GetFileStatus(const StringT<char>& path)
{
    if (m_dirty)
        Rescan();
    return m_files.count(path) != 0 ? FileStatus::Present : FileStatus::Missing;
}

std::unique_ptr<Stream> DirectoryFileSystem::OpenFile(const StringT<char>& path)
{
    if (path.empty()) {
        SetLastError("Bad path.");
        return nullptr;
    }
    const StringT<char> fullPath = m_root + path;
    std::unique_ptr<File> file = File::OpenRead(fullPath);
    if (!file) {
        SetLastError(StringFormat("File '%s' not found.", fullPath.c_str()));
        return nullptr;
    }
    return file;
}

bool DirectoryFileSystem::GetNativePath(const StringT<char>& path, StringT<char>* out) const
{
    const StringT<char> fullPath = m_root + path;
    if (out)
        *out = fullPath;
    return FileExists(fullPath);
}

void DirectoryFileSystem::Rescan()
{
    m_files.clear();
    m_visitedFolders.clear();
    ScanFolder(StringT<char>(), 0);
    m_visitedFolders.clear();
    m_dirty = false;
}

void DirectoryFileSystem::ScanFolder(const StringT<char>& relativeFolder, int32_t depth)
{
    if (depth > MaxScanDepth)
        return;
    StringT<char> prefix = relativeFolder;
    if (!prefix.empty() && !EndsWithSeparator(prefix))
        prefix += "/";
    const StringT<char> folder = m_root + prefix;

    struct stat info {};
    if (::stat(ToNativePath(folder).c_str(), &info) == 0) {
        if (!m_visitedFolders.emplace(static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)).second)
            return;
    }

    Array<DirectoryEntry> entries;
    ListDirectory(folder, entries);
    for (const DirectoryEntry& entry : entries) {
        if (entry.isDirectory)
            ScanFolder(prefix + entry.name + "/", depth + 1);
        else
            m_files.insert(prefix + entry.name);
    }
}

}
