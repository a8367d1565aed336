#include "engine/io/RootFileSystem.h"

#include "engine/core/Log.h"
#include "engine/io/Stream.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Kest {

namespace {

std::atomic<RootFileSystem*> g_instance { nullptr };

}

RootFileSystem::RootFileSystem()
{
    m_index.max_load_factor(1.0f);
    g_instance.store(this);
}

RootFileSystem::~RootFileSystem()
{
    RootFileSystem* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
    UnmountAllQuietly();
}

RootFileSystem* RootFileSystem::GetInstance()
{
    return g_instance.load();
}

void RootFileSystem::Mount(FileSystem* fileSystem, float scale)
{
    if (!fileSystem)
        return;
    {
        std::lock_guard<CriticalSection> mountGuard(m_mountLock);
        for (MountRecord* record : m_mounts) {
            if (record->fileSystem == fileSystem)
                return;
        }
        auto* record = new MountRecord { fileSystem, scale };
        m_mounts.Add(record);
        IndexFileSystem(record);
    }
    // Outside the lock: a listener may call back into the root.
    for (FileSystemListener* listener : m_listeners)
        listener->OnFileSystemMounted(fileSystem);
}

void RootFileSystem::IndexFileSystem(MountRecord* record)
{
    if (!record || !record->fileSystem)
        return;
    std::lock_guard<CriticalSection> mountGuard(m_mountLock);
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    std::vector<StringT<char>> paths;
    if (!record->fileSystem->ListFiles(paths)) {
        Log("[RootFileSystem]: IndexFileSystem(): error: Failed indexing fileSystem point.\n");
        return;
    }
    const StringT<char> description = record->fileSystem->GetDescription();
    for (StringT<char>& path : paths)
        m_index[std::move(path)] = record;
    Log("[RootFileSystem]: Indexed %i files in %s\n", static_cast<int>(paths.size()), description.c_str());
}

void RootFileSystem::Reindex()
{
    std::lock_guard<CriticalSection> mountGuard(m_mountLock);
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    m_index.clear();
    for (MountRecord* record : m_mounts)
        IndexFileSystem(record);
}

void RootFileSystem::UnmountAll()
{
    Unmount(true);
}

void RootFileSystem::UnmountAllQuietly()
{
    Unmount(false);
}

void RootFileSystem::Unmount(bool log)
{
    if (log)
        Log("[RootFileSystem]: Umounting all file systems.\n");
    std::lock_guard<CriticalSection> mountGuard(m_mountLock);
    // The index points into the records: it is emptied before they are freed.
    {
        std::lock_guard<CriticalSection> indexGuard(m_indexLock);
        m_index.clear();
    }
    for (MountRecord* record : m_mounts)
        delete record;
    m_mounts.Clear();
}

void RootFileSystem::AddListener(FileSystemListener* listener)
{
    if (listener)
        m_listeners.insert(listener);
}

void RootFileSystem::RemoveListener(FileSystemListener* listener)
{
    m_listeners.erase(listener);
}

RootFileSystem::MountRecord* RootFileSystem::FindRecord(const StringT<char>& path)
{
    auto found = m_index.find(path);
    return found != m_index.end() ? found->second : nullptr;
}

FileStatus RootFileSystem::GetFileStatus(const StringT<char>& path, FileSystem** servingFileSystem)
{
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    MountRecord* record = FindRecord(path);
    if (!record)
        return FileStatus::Missing;
    if (servingFileSystem)
        *servingFileSystem = record->fileSystem;
    return record->fileSystem->GetFileStatus(path);
}

bool RootFileSystem::Exists(const StringT<char>& path)
{
    return GetFileStatus(path) != FileStatus::Missing;
}

bool RootFileSystem::IsPresent(const StringT<char>& path)
{
    return GetFileStatus(path) == FileStatus::Present;
}

FileSystem* RootFileSystem::FindFileSystem(const StringT<char>& path)
{
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    FileSystem* fileSystem = nullptr;
    if (GetFileStatus(path, &fileSystem) == FileStatus::Missing)
        return nullptr;
    return fileSystem;
}

std::unique_ptr<Stream> RootFileSystem::OpenFile(const StringT<char>& path)
{
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    MountRecord* record = FindRecord(path);
    if (!record)
        return nullptr;
    return record->fileSystem->OpenFile(path);
}

std::unique_ptr<Stream> RootFileSystem::OpenFile(const StringT<char>& path, float& scale)
{
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    MountRecord* record = FindRecord(path);
    if (!record)
        return nullptr;
    scale = record->scale;
    return record->fileSystem->OpenFile(path);
}

void RootFileSystem::ListFiles(const StringT<char>& prefix, const StringT<char>& suffix, Array<StringT<char>>& out)
{
    out.Clear();
    std::lock_guard<CriticalSection> indexGuard(m_indexLock);
    for (const auto& entry : m_index) {
        const StringT<char>& path = entry.first;
        if (!prefix.empty() && !path.StartsWith(prefix))
            continue;
        if (!suffix.empty() && !path.EndsWith(suffix))
            continue;
        out.Add(path);
    }
}

void RootFileSystem::ListFiles(const StringT<char>& prefix, Array<StringT<char>>& out)
{
    ListFiles(prefix, StringT<char>(), out);
}

int32_t RootFileSystem::GetMountCount()
{
    std::lock_guard<CriticalSection> mountGuard(m_mountLock);
    return m_mounts.Count();
}

}
