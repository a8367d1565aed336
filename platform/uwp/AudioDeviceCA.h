#pragma once

#include "platform/linux/AudioTypes.h"
#include "engine/resources/AudioInterface.h"
#include "engine/core/CriticalSection.h"
#include "platform/uwp/OggDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class AudioEngine;
class AudioMasteringVoice;
class AudioResource;
class AudioSourceVoice;
class GameAppBase;
class SoundChannelCA;
class Stream;
struct SoundCacheEntry;

// The application's audio device. Sounds play on channels of the effects
// engine from decoded copies in the process-wide sound cache; one music track
// at a time plays on the music engine, looping, with a fade between tracks.
// The application creates it, pauses it while it is inactive and updates it
// once per frame. Every call comes from the main thread.
class AudioDeviceCA : public AudioInterface {
public:
    // The application may be null; files are then opened through the root
    // file system directly.
    explicit AudioDeviceCA(GameAppBase* app);
    // Stops every channel, frees the sound cache and the music. Channels still
    // held by their owners stay alive without voice, data or device; the
    // owners delete them.
    ~AudioDeviceCA() override;
    AudioDeviceCA(const AudioDeviceCA&) = delete;
    AudioDeviceCA& operator=(const AudioDeviceCA&) = delete;

    // Stops both engines; a second call while paused does nothing.
    void Pause() override;
    // Starts both engines again; does nothing when not paused.
    void Resume() override;
    // Frees finished one-shot channels and steps the music fade; nothing while
    // paused. dt in seconds.
    void Update(float dt) override;

    float GetVolume() const override { return 1.0f; }
    float GetMusicVolume() const override;
    // Clamped to 0..1; applies at once, scaled by the fade while fading.
    void SetMusicVolume(float volume) override;
    // Starts a switch to the track: the playing one fades out over half the
    // fade time, the new one starts at volume 0 and fades in over the other
    // half. The track already requested answers true and changes nothing; a
    // null or missing track answers false and the playing one fades out.
    bool PlayMusic(Music* music, float fadeTime, int reserved) override;
    float GetSoundVolume() const override;
    // Clamped to 0..1, process-wide; every live channel follows at once.
    void SetSoundVolume(float volume) override;
    // Plays the sound once on a channel the device frees when it finished;
    // null while paused, without sound or when the sound's instance limit is
    // reached.
    SoundChannel* PlaySound(Sound* sound) override;
    // A channel for the sound, not playing yet, owned by the caller; null
    // while paused or when the sound cannot be decoded.
    SoundChannel* CreateChannel(Sound* sound) override;
    // Drops every cached sound; channels stay, silent.
    void PurgeAll() override;
    // Drops one cached sound; its channels stay, silent.
    void PurgeSound(Sound* sound) override;

    bool IsPaused() const { return m_paused; }

    // Drops a sound that is being destroyed from the cache and from every live
    // device's channels. Every device installs it as the engine's sound
    // forgetter, so that a Sound's destructor reaches it.
    static void ForgetSound(Sound* sound);

    // Makes every application constructed from now on create its device of
    // this kind; the platform calls it at start-up.
    static void InstallApplicationFactory();

    // The process-wide volume factor of all sound channels.
    static float GetSoundVolumeFactor();

    // Logs a failed engine call; answers whether it succeeded.
    static bool Check(bool succeeded);

    // State, for diagnostics and tests.
    GameAppBase* GetOwner() const { return m_owner; }
    AudioEngine* GetMusicEngine() const { return m_musicEngine.get(); }
    AudioEngine* GetEffectsEngine() const { return m_effectsEngine.get(); }
    AudioSourceVoice* GetMusicVoice() const { return m_musicVoice; }
    Music* GetCurrentMusic() const { return m_currentMusic; }
    bool IsMusicPlaying() const { return m_musicPlaying; }
    bool IsFading() const { return m_fading; }
    bool IsSwitchPending() const { return m_switchPending; }
    float GetFadeFactor() const { return m_fadeFactor; }
    uint32_t GetMusicPcmSize() const { return m_musicPcmSize; }
    int32_t GetChannelCount() const;

private:
    friend class SoundChannelCA;

    std::unique_ptr<Stream> OpenAudioFile(const AudioResource& resource) const;
    void DecodeSound(SoundCacheEntry* entry);
    // Stops every channel of every live device that uses the entry (every
    // entry when null) and detaches it from its data.
    static void DetachChannels(const SoundCacheEntry* entry);
    void StepMusic(float dt);
    void StartCurrentMusic();
    void StopMusicVoice();
    void RemoveChannel(SoundChannelCA* channel);

    GameAppBase* m_owner { nullptr };
    std::unique_ptr<AudioEngine> m_musicEngine;
    std::unique_ptr<AudioEngine> m_effectsEngine;
    AudioMasteringVoice* m_musicMaster { nullptr };
    AudioMasteringVoice* m_effectsMaster { nullptr };
    AudioSourceVoice* m_musicVoice { nullptr };
    // The format the music voice was made for.
    WaveFormat m_musicVoiceFormat;
    bool m_paused { false };
    float m_musicVolume { 1.0f };
    bool m_musicPlaying { false };
    bool m_fading { false };
    bool m_switchPending { false };
    float m_fadeHalfTime { 0.0f };
    float m_fadeRemaining { 0.0f };
    float m_fadeFactor { 0.0f };
    Music* m_currentMusic { nullptr };
    mutable CriticalSection m_channelLock;
    std::vector<SoundChannelCA*> m_channels;
    mutable CriticalSection m_musicLock;
    PcmBlock m_musicPcm;
    uint32_t m_musicPcmSize { 0 };
};

}
