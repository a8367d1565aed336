#pragma once

#include "platform/linux/AudioTypes.h"
#include "engine/core/CriticalSection.h"
#include "platform/uwp/OggDecoder.h"

#include <cstdint>

namespace Kest {

class Sound;

// The decoded data of one sound, shared by every channel that plays it.
struct SoundCacheEntry {
    SoundCacheEntry* next { nullptr };
    Sound* sound { nullptr };
    // The whole PCM block, submitted by every Play; its loop count is set
    // there.
    AudioBuffer buffer;
    WaveFormat format;
    // The file could not be opened or decoded; no channel is made for the
    // sound until it is purged.
    bool failed { false };
    PcmBlock pcm;
};

// The process-wide table of decoded sounds, keyed by the sound object. Its
// lock is taken after a device's channel lock, never before.
class SoundCache {
public:
    static constexpr int32_t BucketCount = 256;

    static SoundCache& Instance();

    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    CriticalSection& GetLock() { return m_lock; }

    // The following run under the lock.
    SoundCacheEntry* Find(const Sound* sound) const;
    // Puts the entry at the head of its bucket; the cache owns it from now on.
    void Insert(SoundCacheEntry* entry);
    // Takes the entry out of its bucket; the caller owns it again. False when
    // it was not in the table.
    bool Unlink(SoundCacheEntry* entry);
    // Frees every entry with its data and answers how many there were.
    int32_t Clear();
    int32_t GetCount() const;

    // The bucket is the low 8 bits of the object's address.
    static int32_t BucketOf(const Sound* sound);

private:
    SoundCache() = default;

    mutable CriticalSection m_lock;
    SoundCacheEntry* m_buckets[BucketCount] {};
};

}
