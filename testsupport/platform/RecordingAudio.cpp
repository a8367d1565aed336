#include "testsupport/platform/RecordingAudio.h"

#include "engine/app/GameAppBase.h"
#include "engine/resources/Music.h"
#include "engine/resources/Sound.h"
#include "engine/resources/SoundChannel.h"

#include <algorithm>
#include <cstdio>

namespace Kest::Testing {

namespace {

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

float ClampVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

}

// A channel that plays nothing and tells its device's log what is done to it.
class RecordingSoundChannel : public SoundChannel {
public:
    RecordingSoundChannel(RecordingAudio* device, std::string label, float volume)
        : m_device(device)
        , m_label(std::move(label))
        , m_volume(volume)
    {
    }

    ~RecordingSoundChannel() override
    {
        if (m_device)
            m_device->Forget(this);
    }

    void Play(uint8_t loopMode, bool restart) override
    {
        m_playing = true;
        m_looping = loopMode == 1;
        Write("start " + m_label + (m_looping ? " loop" : " once") + (restart ? " restart" : ""));
    }

    void Stop() override
    {
        m_playing = false;
        Write("stop " + m_label);
    }

    void SetMuted(bool muted) override
    {
        m_muted = muted;
        Write((muted ? "mute " : "unmute ") + m_label);
    }

    float GetVolume() const override { return m_volume; }

    void SetVolume(float volume) override
    {
        m_volume = ClampVolume(volume);
        Write("volume " + m_label + " " + Number(m_volume));
    }

    bool IsFinished() const override { return !m_playing; }
    bool IsMuted() const override { return m_muted; }

    // A one-shot of the device: its play line tells of the start.
    void StartOnce()
    {
        m_playing = true;
        m_looping = false;
    }

    // A channel playing once plays nothing, so it has ended by the next frame.
    void EndIfOnce()
    {
        if (!m_looping)
            m_playing = false;
    }

    void Detach() { m_device = nullptr; }

private:
    void Write(std::string line)
    {
        if (m_device)
            m_device->Write(std::move(line));
    }

    RecordingAudio* m_device { nullptr };
    std::string m_label;
    float m_volume { 1.0f };
    bool m_playing { false };
    bool m_looping { false };
    bool m_muted { false };
};

RecordingAudio::RecordingAudio() = default;

RecordingAudio::~RecordingAudio()
{
    std::vector<RecordingSoundChannel*> channels;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        channels.swap(m_channels);
    }
    for (RecordingSoundChannel* channel : channels)
        channel->Detach();
    m_oneShots.clear();
}

RecordingAudio* RecordingAudio::OfApplication()
{
    GameAppBase* app = GameAppBase::Instance();
    return app ? dynamic_cast<RecordingAudio*>(app->GetAudioDevice()) : nullptr;
}

void RecordingAudio::SetMissing(const StringT<char>& name, bool missing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (missing)
        m_missing.insert(name.c_str());
    else
        m_missing.erase(name.c_str());
}

std::vector<std::string> RecordingAudio::Lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

void RecordingAudio::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

int32_t RecordingAudio::GetLiveChannelCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int32_t>(m_channels.size());
}

void RecordingAudio::Pause()
{
    if (m_paused)
        return;
    m_paused = true;
    Write("pause");
}

void RecordingAudio::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    Write("resume");
}

void RecordingAudio::Update(float dt)
{
    if (m_paused)
        return;
    for (auto& channel : m_oneShots)
        channel->EndIfOnce();
    std::erase_if(m_oneShots, [](const auto& channel) { return channel->IsFinished(); });
}

void RecordingAudio::SetVolume(float volume)
{
    m_volume = ClampVolume(volume);
    Write("volume " + Number(m_volume));
}

void RecordingAudio::SetMusicVolume(float volume)
{
    m_musicVolume = ClampVolume(volume);
    Write("music volume " + Number(m_musicVolume));
}

void RecordingAudio::SetSoundVolume(float volume)
{
    m_soundVolume = ClampVolume(volume);
    Write("sound volume " + Number(m_soundVolume));
}

bool RecordingAudio::PlayMusic(Music* music, float fadeTime, int reserved)
{
    if (music == m_currentMusic)
        return true;
    // Like the real device, a refused track still fades the playing one out.
    m_currentMusic = nullptr;
    m_musicFadeTime = fadeTime;
    const std::string line = "music " + std::string(music ? music->GetName().c_str() : "(none)") + " fade " + Number(fadeTime);
    if (!music) {
        Write(line);
        return false;
    }
    if (IsMissing(music->GetName())) {
        Write(line + " (missing)");
        return false;
    }
    m_currentMusic = music;
    Write(line);
    return true;
}

SoundChannel* RecordingAudio::PlaySound(Sound* sound)
{
    if (!sound || m_paused)
        return nullptr;
    if (IsMissing(sound->GetName())) {
        Write("play " + std::string(sound->GetName().c_str()) + " (missing)");
        return nullptr;
    }
    RecordingSoundChannel* channel = MakeChannel(*sound);
    m_oneShots.emplace_back(channel);
    channel->StartOnce();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back("play " + std::string(sound->GetName().c_str()) + "#" + std::to_string(m_channelsMade));
    }
    return channel;
}

SoundChannel* RecordingAudio::CreateChannel(Sound* sound)
{
    if (!sound || m_paused)
        return nullptr;
    if (IsMissing(sound->GetName())) {
        Write("channel " + std::string(sound->GetName().c_str()) + " (missing)");
        return nullptr;
    }
    RecordingSoundChannel* channel = MakeChannel(*sound);
    Write("channel " + std::string(sound->GetName().c_str()) + "#" + std::to_string(m_channelsMade));
    return channel;
}

void RecordingAudio::PurgeAll()
{
    Write("purge all");
}

void RecordingAudio::PurgeSound(Sound* sound)
{
    if (sound)
        Write("purge " + std::string(sound->GetName().c_str()));
}

bool RecordingAudio::IsMissing(const StringT<char>& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_missing.count(name.c_str()) > 0;
}

RecordingSoundChannel* RecordingAudio::MakeChannel(Sound& sound)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_channelsMade;
    auto* channel = new RecordingSoundChannel(this, std::string(sound.GetName().c_str()) + "#" + std::to_string(m_channelsMade),
                                              sound.GetVolume());
    m_channels.push_back(channel);
    return channel;
}

void RecordingAudio::Forget(RecordingSoundChannel* channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase(m_channels, channel);
}

void RecordingAudio::Write(std::string line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(std::move(line));
}

RecordingAudioInstaller::RecordingAudioInstaller()
{
    GameAppBase::SetAudioDeviceFactory([](GameAppBase&) { return std::make_unique<RecordingAudio>(); });
}

RecordingAudioInstaller::~RecordingAudioInstaller()
{
    GameAppBase::SetAudioDeviceFactory(nullptr);
}

}
