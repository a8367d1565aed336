#pragma once

#include "engine/resources/AudioInterface.h"
#include "engine/text/StringT.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Kest::Testing {

class RecordingSoundChannel;

// An audio device that plays nothing and keeps a log of what it was asked to
// do, by sound name, for tests of the code that plays sounds and music (the
// sound players run over it unchanged). A sound or track the test declares
// missing is refused as the real device refuses an undecodable file: no
// channel, false for music (and the playing track fades out); the log shows
// the attempt. Null sounds are refused without a line, as by the real device.
//
// Log lines, in call order:
//   "sound volume 0.4", "music volume 1", "volume 0.5"    the device volumes (%g)
//   "play click#1"                 a one-shot channel, owned by the device
//   "channel hum#2"                a channel made for its caller
//   "start hum#2 loop" / "start hum#2 once", with " restart" when asked
//   "stop hum#2", "mute hum#2", "unmute hum#2", "volume hum#2 0.6"
//   "music trackA fade 1", "music (none) fade 1"    a switch and its fade time
//   "play boom (missing)", "channel boom (missing)", "music trackB fade 1 (missing)"
//   "pause", "resume", "purge all", "purge hum"
// Channels are numbered from 1 in creation order. Asking for the track that is
// already current switches nothing and leaves no line.
class RecordingAudio : public AudioInterface {
public:
    RecordingAudio();
    // Channels still held by their owners stay alive, silent, and log nothing more.
    ~RecordingAudio() override;
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    // The device of the process's application, when it is a recording one.
    static RecordingAudio* OfApplication();

    void SetMissing(const StringT<char>& name, bool missing = true);

    std::vector<std::string> Lines() const;
    void Clear();

    Music* GetCurrentMusic() const { return m_currentMusic; }
    float GetMusicFadeTime() const { return m_musicFadeTime; }
    bool IsPaused() const { return m_paused; }
    int32_t GetLiveChannelCount() const;

    void Pause() override;
    void Resume() override;
    // Ends the one-shot channels (they play nothing) and frees them.
    void Update(float dt) override;
    float GetVolume() const override { return m_volume; }
    void SetVolume(float volume) override;
    float GetMusicVolume() const override { return m_musicVolume; }
    void SetMusicVolume(float volume) override;
    bool PlayMusic(Music* music, float fadeTime, int reserved) override;
    float GetSoundVolume() const override { return m_soundVolume; }
    void SetSoundVolume(float volume) override;
    SoundChannel* PlaySound(Sound* sound) override;
    SoundChannel* CreateChannel(Sound* sound) override;
    void PurgeAll() override;
    void PurgeSound(Sound* sound) override;

private:
    friend class RecordingSoundChannel;

    bool IsMissing(const StringT<char>& name) const;
    RecordingSoundChannel* MakeChannel(Sound& sound);
    void Forget(RecordingSoundChannel* channel);
    void Write(std::string line);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::set<std::string> m_missing;
    // Every live channel, for detaching them when the device goes; the device
    // owns the one-shots.
    std::vector<RecordingSoundChannel*> m_channels;
    std::vector<std::unique_ptr<RecordingSoundChannel>> m_oneShots;
    int32_t m_channelsMade { 0 };
    bool m_paused { false };
    float m_volume { 1.0f };
    float m_musicVolume { 1.0f };
    float m_soundVolume { 1.0f };
    Music* m_currentMusic { nullptr };
    float m_musicFadeTime { 0.0f };
};

// Makes every application constructed while it lives create a RecordingAudio
// as its device.
class RecordingAudioInstaller {
public:
    RecordingAudioInstaller();
    ~RecordingAudioInstaller();
    RecordingAudioInstaller(const RecordingAudioInstaller&) = delete;
    RecordingAudioInstaller& operator=(const RecordingAudioInstaller&) = delete;
};

}
