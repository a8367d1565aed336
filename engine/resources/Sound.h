#pragma once

#include "engine/resources/AudioResource.h"

#include <cstdint>

namespace Kest {

// A short sound, decoded whole on first use and shared by every channel that
// plays it.
class Sound : public AudioResource {
    KEST_METAINFO(Sound, AudioResource)
public:
    Sound(const StringT<char>& name, int32_t instanceLimit, float volume, bool purgeable);
    // A sound that goes is dropped from every audio device first, so no cache
    // entry or channel is left keyed by a dead object.
    ~Sound() override;

    // Drops the decoded data from the application's audio device
    // (AudioInterface::Current); the next channel made for the sound decodes
    // it again.
    void Unload() override;

    // How many channels of this sound PlaySound lets play at once.
    int32_t GetInstanceLimit() const { return m_instanceLimit; }
    void SetInstanceLimit(int32_t limit) { m_instanceLimit = limit; }
    // The starting volume of every channel made for the sound.
    float GetVolume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = volume; }

private:
    int32_t m_instanceLimit { 0 };
    float m_volume { 1.0f };
};

}
