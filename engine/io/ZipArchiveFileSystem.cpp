#include "engine/io/ZipArchiveFileSystem.h"

#include "engine/io/MemoryStream.h"
#include "engine/io/ZipEntriesCache.h"

namespace Kest {

ZipArchiveFileSystem::ZipArchiveFileSystem(std::unique_ptr<ZipArchive> archive, const StringT<char>& prefix)
    : m_archive(std::move(archive))
    , m_prefix(prefix)
{
    if (!m_prefix.empty() && !m_prefix.EndsWith("/") && !m_prefix.EndsWith("\\"))
        m_prefix += "/";
    m_entries.max_load_factor(1.0f);
    ZipEntriesCache::Instance();
}

ZipArchiveFileSystem::~ZipArchiveFileSystem() = default;

bool ZipArchiveFileSystem::ListFiles(std::vector<StringT<char>>& out)
{
    if (!EnsureIndex())
        return false;
    out.reserve(out.size() + m_entries.size());
    for (const auto& entry : m_entries)
        out.push_back(entry.first);
    return true;
}

FileStatus ZipArchiveFileSystem::GetFileStatus(const StringT<char>& path)
{
    if (!EnsureIndex())
        return FileStatus::Missing;
    return m_entries.count(path) != 0 ? FileStatus::Present : FileStatus::Missing;
}

std::unique_ptr<Stream> ZipArchiveFileSystem::OpenFile(const StringT<char>& path)
{
    if (!EnsureIndex())
        return nullptr;
    auto found = m_entries.find(path);
    if (found == m_entries.end())
        return nullptr;
    return m_archive->OpenEntry(found->second);
}

StringT<char> ZipArchiveFileSystem::GetDescription() const
{
    if (!m_archive)
        return StringT<char>();
    if (m_prefix.empty())
        return m_archive->GetName();
    return m_archive->GetName() + ":" + m_prefix;
}

bool ZipArchiveFileSystem::EnsureIndex()
{
    return m_indexed || BuildIndex();
}

bool ZipArchiveFileSystem::BuildIndex()
{
    if (!m_archive)
        return false;
    m_indexed = false;
    m_entries.clear();
    std::shared_ptr<const ZipEntriesCache::EntryList> entries
        = ZipEntriesCache::Instance().GetEntries(m_archive->GetName(), m_archive->GetSourceSize(), *m_archive);
    for (const ZipArchive::EntryInfo& entry : *entries) {
        if (m_prefix.empty()) {
            m_entries[entry.name] = entry;
        } else if (entry.name.StartsWith(m_prefix)) {
            m_entries[entry.name.Substring(m_prefix.size(), entry.name.size() - m_prefix.size())] = entry;
        }
    }
    m_indexed = true;
    return true;
}

}
