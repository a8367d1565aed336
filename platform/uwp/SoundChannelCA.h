#pragma once

#include "engine/resources/SoundChannel.h"

#include <cstdint>

namespace Kest {

class AudioDeviceCA;
class AudioSourceVoice;
class Sound;
struct SoundCacheEntry;

// A sound channel of the audio device: one source voice on the effects engine
// playing the sound's cached PCM. Made by AudioDeviceCA::CreateChannel (owned
// by the caller) or PlaySound (owned by the device, deleted once finished).
// A channel without a voice, entry or device accepts every call and is
// silent.
class SoundChannelCA : public SoundChannel {
public:
    SoundChannelCA(AudioDeviceCA* device, SoundCacheEntry* entry, Sound* sound);
    // Stops and destroys the voice and leaves the device's channel list.
    ~SoundChannelCA() override;

    void Play(uint8_t loopMode, bool restart) override;
    void Stop() override;
    // Muting keeps the volume to come back to; a volume set while muted is the
    // one restored on unmuting.
    void SetMuted(bool muted) override;
    float GetVolume() const override { return m_volume; }
    void SetVolume(float volume) override;
    bool IsFinished() const override;
    bool IsMuted() const override { return m_muted; }

    // Stops the voice without discarding its audio.
    virtual void Pause();
    virtual void Resume();
    // Sets the voice to volume × the device's sound volume (silence while muted).
    virtual void ApplyVolume();

    Sound* GetSound() const { return m_sound; }
    SoundCacheEntry* GetEntry() const { return m_entry; }
    AudioDeviceCA* GetDevice() const { return m_device; }
    AudioSourceVoice* GetVoice() const { return m_voice; }
    bool IsOneShot() const { return m_oneShot; }
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    uint8_t GetLoopMode() const { return m_loopMode; }

private:
    friend class AudioDeviceCA;

    // The sound's data were purged: the channel stays, silent.
    void DetachEntry() { m_entry = nullptr; }
    // The device goes: the voice goes with its engine and the channel forgets
    // the device.
    void DetachDevice();

    AudioDeviceCA* m_device { nullptr };
    SoundCacheEntry* m_entry { nullptr };
    Sound* m_sound { nullptr };
    bool m_oneShot { false };
    AudioSourceVoice* m_voice { nullptr };
    bool m_playing { false };
    bool m_paused { false };
    uint8_t m_loopMode { 0 };
    float m_volume { 1.0f };
    float m_savedVolume { 1.0f };
    bool m_muted { false };
};

}
