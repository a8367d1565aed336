#include "engine/io/ZipEntriesCache.h"

namespace Kest {

ZipEntriesCache& ZipEntriesCache::Instance()
{
    // Lives until the process ends: file systems may be destroyed during exit.
    static ZipEntriesCache* instance = new ZipEntriesCache();
    return *instance;
}

std::shared_ptr<const ZipEntriesCache::EntryList> ZipEntriesCache::GetEntries(
    const StringT<char>& name, int32_t sourceSize, ZipArchive& archive)
{
    uint32_t directoryCrc = 0;
    uint32_t directorySize = 0;
    if (!archive.GetDirectoryFingerprint(directoryCrc, directorySize))
        return BuildList(archive);

    const Key key { name, sourceSize, directoryCrc, directorySize };
    std::lock_guard<std::mutex> guard(m_mutex);
    auto found = m_lists.find(key);
    if (found != m_lists.end())
        return found->second;
    std::shared_ptr<const EntryList> list = BuildList(archive);
    m_lists.emplace(key, list);
    return list;
}

void ZipEntriesCache::Clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_lists.clear();
}

int32_t ZipEntriesCache::GetCount()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return static_cast<int32_t>(m_lists.size());
}

std::shared_ptr<const ZipEntriesCache::EntryList> ZipEntriesCache::BuildList(ZipArchive& archive)
{
    auto list = std::make_shared<EntryList>();
    list->Reserve(archive.GetEntryCount());
    archive.GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    while (archive.GetCurrentEntryInfo(entry)) {
        // Folders and empty files serve nothing.
        if (entry.size > 0)
            list->Add(entry);
        if (!archive.GoToNextEntry())
            break;
    }
    return list;
}

}
