#include "platform/uwp/SoundCache.h"

#include <mutex>

namespace Kest {

SoundCache& SoundCache::Instance()
{
    static SoundCache cache;
    return cache;
}

SoundCache::~SoundCache()
{
    Clear();
}

int32_t SoundCache::BucketOf(const Sound* sound)
{
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(sound) & 0xFFu);
}

SoundCacheEntry* SoundCache::Find(const Sound* sound) const
{
    std::lock_guard<CriticalSection> lock(m_lock);
    for (SoundCacheEntry* entry = m_buckets[BucketOf(sound)]; entry; entry = entry->next)
        if (entry->sound == sound)
            return entry;
    return nullptr;
}

void SoundCache::Insert(SoundCacheEntry* entry)
{
    std::lock_guard<CriticalSection> lock(m_lock);
    SoundCacheEntry*& head = m_buckets[BucketOf(entry->sound)];
    entry->next = head;
    head = entry;
}

bool SoundCache::Unlink(SoundCacheEntry* entry)
{
    std::lock_guard<CriticalSection> lock(m_lock);
    for (SoundCacheEntry** link = &m_buckets[BucketOf(entry->sound)]; *link; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            entry->next = nullptr;
            return true;
        }
    }
    return false;
}

int32_t SoundCache::Clear()
{
    std::lock_guard<CriticalSection> lock(m_lock);
    int32_t count = 0;
    for (SoundCacheEntry*& head : m_buckets) {
        while (head) {
            SoundCacheEntry* entry = head;
            head = entry->next;
            delete entry;
            ++count;
        }
    }
    return count;
}

int32_t SoundCache::GetCount() const
{
    std::lock_guard<CriticalSection> lock(m_lock);
    int32_t count = 0;
    for (const SoundCacheEntry* head : m_buckets)
        for (const SoundCacheEntry* entry = head; entry; entry = entry->next)
            ++count;
    return count;
}

}
