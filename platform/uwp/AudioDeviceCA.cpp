#include "platform/uwp/AudioDeviceCA.h"

#include "engine/app/GameAppBase.h"
#include "engine/core/Log.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/resources/ResourceManager.h"
#include "platform/linux/AudioEngine.h"
#include "platform/linux/AudioMasteringVoice.h"
#include "platform/linux/AudioSourceVoice.h"
#include "platform/linux/SdlAudioOutput.h"
#include "engine/resources/Music.h"
#include "platform/uwp/SoundCache.h"
#include "platform/uwp/SoundChannelCA.h"
#include "engine/resources/Sound.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Kest {

namespace {

constexpr uint32_t MasterRate = 48000;
constexpr float MaxFrequencyRatio = 2.0f;

std::atomic<float> g_soundVolume { 1.0f };

// The live devices. There is one in the program, but the sound cache is
// process-wide, so whatever frees cached data must silence the channels of
// every device that still plays it.
std::vector<AudioDeviceCA*>& LiveDevices()
{
    static std::vector<AudioDeviceCA*> devices;
    return devices;
}

std::mutex g_liveDevicesMutex;

float ClampVolume(float volume)
{
    // NaN becomes silence rather than travelling into the mixer.
    if (!(volume >= 0.0f))
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

// Both engines are made alike; only the stream category of the mastering voice
// differs.
void CreateEngine(std::unique_ptr<AudioEngine>& engine, AudioMasteringVoice*& master, int category)
{
    if (!AudioDeviceCA::Check(AudioEngine::Create(engine)))
        return;
    // A machine without a sound card was reported once by the output; the
    // device then plays silently, which is no error of ours.
    if (!engine->CreateMasteringVoice(&master, AudioDefaultChannels, MasterRate, 0, nullptr, category)
        && !SdlAudioOutput::IsDeviceMissing())
        AudioDeviceCA::Check(false);
}

// Formats that one voice can play by changing only its source rate.
bool SameLayout(const WaveFormat& a, const WaveFormat& b)
{
    return a.formatTag == b.formatTag && a.channels == b.channels && a.bitsPerSample == b.bitsPerSample
        && a.blockAlign == b.blockAlign;
}

}

AudioDeviceCA::AudioDeviceCA(GameAppBase* app)
    : m_owner(app)
{
    // Stays installed after the device: the cache outlives devices, and the
    // forgetter finds nothing once it is empty.
    SetSoundForgetter(&AudioDeviceCA::ForgetSound);
    CreateEngine(m_musicEngine, m_musicMaster, AudioCategoryGameMedia);
    CreateEngine(m_effectsEngine, m_effectsMaster, AudioCategoryGameEffects);
    std::lock_guard<std::mutex> lock(g_liveDevicesMutex);
    LiveDevices().push_back(this);
}

AudioDeviceCA::~AudioDeviceCA()
{
    {
        std::lock_guard<std::mutex> lock(g_liveDevicesMutex);
        auto& devices = LiveDevices();
        devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
    }
    {
        std::lock_guard<CriticalSection> channels(m_channelLock);
        std::lock_guard<CriticalSection> cache(SoundCache::Instance().GetLock());
        DetachChannels(nullptr);
        // The engines go below and take every voice with them, so no channel
        // may keep a voice or a way back to this device; the one-shot channels
        // are the device's own and go now.
        std::vector<SoundChannelCA*> channelList;
        channelList.swap(m_channels);
        for (SoundChannelCA* channel : channelList) {
            channel->Stop();
            channel->DetachDevice();
            if (channel->IsOneShot())
                delete channel;
        }
        const int32_t count = SoundCache::Instance().Clear();
        Log("Purged %i sounds from audio device.\n", count);
    }
    {
        std::lock_guard<CriticalSection> music(m_musicLock);
        StopMusicVoice();
        if (m_musicVoice)
            m_musicVoice->DestroyVoice();
        m_musicVoice = nullptr;
        if (m_musicMaster)
            m_musicMaster->DestroyVoice();
        if (m_effectsMaster)
            m_effectsMaster->DestroyVoice();
        m_musicMaster = nullptr;
        m_effectsMaster = nullptr;
        m_musicEngine.reset();
        m_effectsEngine.reset();
        m_musicPcm.reset();
        m_musicPcmSize = 0;
    }
}

bool AudioDeviceCA::Check(bool succeeded)
{
    if (!succeeded)
        Log("[E] AudioInterface error");
    return succeeded;
}

float AudioDeviceCA::GetSoundVolumeFactor()
{
    return g_soundVolume.load();
}

void AudioDeviceCA::Pause()
{
    if (m_paused)
        return;
    std::lock_guard<CriticalSection> music(m_musicLock);
    if (m_musicEngine)
        m_musicEngine->StopEngine();
    if (m_effectsEngine)
        m_effectsEngine->StopEngine();
    m_paused = true;
}

void AudioDeviceCA::Resume()
{
    if (!m_paused)
        return;
    std::lock_guard<CriticalSection> music(m_musicLock);
    if (m_musicEngine)
        Check(m_musicEngine->StartEngine());
    if (m_effectsEngine)
        Check(m_effectsEngine->StartEngine());
    m_paused = false;
}

void AudioDeviceCA::Update(float dt)
{
    if (m_paused)
        return;
    std::lock_guard<CriticalSection> channels(m_channelLock);
    std::vector<SoundChannelCA*> finished;
    for (SoundChannelCA* channel : m_channels)
        if (channel->IsOneShot() && (!channel->GetEntry() || channel->IsFinished()))
            finished.push_back(channel);
    for (SoundChannelCA* channel : finished) {
        channel->Stop();
        delete channel; // leaves the list on its own
    }
    std::lock_guard<CriticalSection> music(m_musicLock);
    StepMusic(dt);
}

float AudioDeviceCA::GetMusicVolume() const
{
    std::lock_guard<CriticalSection> music(m_musicLock);
    return m_musicVolume;
}

void AudioDeviceCA::SetMusicVolume(float volume)
{
    std::lock_guard<CriticalSection> music(m_musicLock);
    m_musicVolume = ClampVolume(volume);
    if (m_musicVoice)
        Check(m_musicVoice->SetVolume(m_fading ? m_musicVolume * m_fadeFactor : m_musicVolume));
}

float AudioDeviceCA::GetSoundVolume() const
{
    return g_soundVolume.load();
}

void AudioDeviceCA::SetSoundVolume(float volume)
{
    g_soundVolume.store(ClampVolume(volume));
    std::lock_guard<CriticalSection> channels(m_channelLock);
    for (SoundChannelCA* channel : m_channels)
        channel->ApplyVolume();
}

SoundChannel* AudioDeviceCA::PlaySound(Sound* sound)
{
    if (!sound || m_paused)
        return nullptr;
    std::lock_guard<CriticalSection> channels(m_channelLock);
    int32_t count = 0;
    for (SoundChannelCA* channel : m_channels) {
        if (channel->GetSound() == sound)
            ++count;
        // Checked after every element, so a limit of 0 refuses as soon as any
        // channel exists.
        if (count >= sound->GetInstanceLimit())
            return nullptr;
    }
    auto* channel = static_cast<SoundChannelCA*>(CreateChannel(sound));
    if (channel) {
        channel->m_oneShot = true;
        channel->Play(0, false);
    }
    return channel;
}

SoundChannel* AudioDeviceCA::CreateChannel(Sound* sound)
{
    if (m_paused || !sound || !m_effectsEngine)
        return nullptr;
    SoundCache& cache = SoundCache::Instance();
    SoundCacheEntry* entry = nullptr;
    bool fresh = false;
    {
        std::lock_guard<CriticalSection> lock(cache.GetLock());
        entry = cache.Find(sound);
        if (!entry) {
            entry = new SoundCacheEntry();
            entry->sound = sound;
            cache.Insert(entry);
            fresh = true;
        }
    }
    // Decoded outside the cache lock; only the main thread makes channels, so
    // nobody sees the entry half-filled.
    if (fresh)
        DecodeSound(entry);
    if (entry->failed)
        return nullptr;

    std::lock_guard<CriticalSection> channels(m_channelLock);
    auto* channel = new SoundChannelCA(this, entry, sound);
    AudioSourceVoice* voice = nullptr;
    if (Check(m_effectsEngine->CreateSourceVoice(&voice, entry->format, 0, MaxFrequencyRatio)))
        channel->m_voice = voice;
    m_channels.push_back(channel);
    return channel;
}

void AudioDeviceCA::PurgeSound(Sound* sound)
{
    ForgetSound(sound);
}

void AudioDeviceCA::ForgetSound(Sound* sound)
{
    SoundCache& cache = SoundCache::Instance();
    SoundCacheEntry* entry = cache.Find(sound);
    if (!entry)
        return;
    DetachChannels(entry);
    if (cache.Unlink(entry))
        delete entry;
}

void AudioDeviceCA::InstallApplicationFactory()
{
    GameAppBase::SetAudioDeviceFactory([](GameAppBase& app) { return std::make_unique<AudioDeviceCA>(&app); });
}

void AudioDeviceCA::PurgeAll()
{
    std::lock_guard<CriticalSection> channels(m_channelLock);
    std::lock_guard<CriticalSection> cache(SoundCache::Instance().GetLock());
    DetachChannels(nullptr);
    const int32_t count = SoundCache::Instance().Clear();
    Log("Purged %i sounds from audio device.\n", count);
}

void AudioDeviceCA::DetachChannels(const SoundCacheEntry* entry)
{
    std::vector<AudioDeviceCA*> devices;
    {
        std::lock_guard<std::mutex> lock(g_liveDevicesMutex);
        devices = LiveDevices();
    }
    for (AudioDeviceCA* device : devices) {
        std::lock_guard<CriticalSection> channels(device->m_channelLock);
        for (SoundChannelCA* channel : device->m_channels) {
            if (!channel->GetEntry() || (entry && channel->GetEntry() != entry))
                continue;
            // Flushed before the data are freed: the mixer reads them in place.
            channel->Stop();
            channel->DetachEntry();
        }
    }
}

int32_t AudioDeviceCA::GetChannelCount() const
{
    std::lock_guard<CriticalSection> channels(m_channelLock);
    return static_cast<int32_t>(m_channels.size());
}

void AudioDeviceCA::RemoveChannel(SoundChannelCA* channel)
{
    std::lock_guard<CriticalSection> channels(m_channelLock);
    m_channels.erase(std::remove(m_channels.begin(), m_channels.end(), channel), m_channels.end());
}

std::unique_ptr<Stream> AudioDeviceCA::OpenAudioFile(const AudioResource& resource) const
{
    const StringT<char> path = resource.GetFileName();
    if (m_owner && m_owner->GetResourceManager())
        return m_owner->GetResourceManager()->OpenFile(path);
    RootFileSystem* root = RootFileSystem::GetInstance();
    return root ? root->OpenFile(path) : nullptr;
}

void AudioDeviceCA::DecodeSound(SoundCacheEntry* entry)
{
    std::unique_ptr<Stream> stream = OpenAudioFile(*entry->sound);
    if (!stream) {
        Log("[E] error: Failed opening sound file '%s'.\n", entry->sound->GetName().c_str());
        entry->failed = true;
        return;
    }
    DecodedPcm decoded;
    if (DecodeOgg(*stream, false, decoded) != OggDecodeResult::Decoded) {
        entry->failed = true;
        return;
    }
    entry->format = decoded.format;
    entry->pcm = std::move(decoded.data);
    entry->buffer = AudioBuffer();
    entry->buffer.flags = AudioEndOfStream;
    entry->buffer.audioBytes = decoded.bytes;
    entry->buffer.audioData = entry->pcm.get();
}

bool AudioDeviceCA::PlayMusic(Music* music, float fadeTime, int reserved)
{
    std::lock_guard<CriticalSection> lock(m_musicLock);
    if (music == m_currentMusic)
        return true;
    m_fading = true;
    m_switchPending = true;
    m_fadeFactor = 1.0f;
    m_currentMusic = nullptr;
    m_fadeHalfTime = fadeTime * 0.5f;
    m_fadeRemaining = m_fadeHalfTime;
    if (!music)
        return false;
    // Only whether the file is there is asked now; it is decoded at the switch.
    if (OpenAudioFile(*music)) {
        m_currentMusic = music;
        return true;
    }
    Log("[AudioDevice]: Music file '%s' not found.\n", music->GetName().c_str());
    return false;
}

void AudioDeviceCA::StepMusic(float dt)
{
    if (!m_fading)
        return;
    float remaining = m_fadeRemaining - dt;
    if (m_switchPending) {
        if (!m_musicPlaying)
            remaining = -1.0f;
        if (remaining >= 0.0f) {
            m_fadeRemaining = remaining;
            // A zero fade time waits at silence for the first update in which
            // time passes.
            m_fadeFactor = m_fadeHalfTime > 0.0f ? remaining / m_fadeHalfTime : 0.0f;
        } else {
            m_fadeFactor = 0.0f;
            m_switchPending = false;
            m_fadeRemaining = m_fadeHalfTime;
            m_musicPlaying = false;
            if (m_currentMusic)
                StartCurrentMusic();
            if (!m_musicPlaying) {
                StopMusicVoice();
                m_musicPcm.reset();
                m_musicPcmSize = 0;
                m_fading = false;
            }
        }
    } else if (remaining < 0.0f) {
        m_fadeFactor = 1.0f;
        m_fading = false;
    } else {
        m_fadeRemaining = remaining;
        m_fadeFactor = m_fadeHalfTime > 0.0f ? (m_fadeHalfTime - remaining) / m_fadeHalfTime : 1.0f;
    }
    if (m_musicVoice)
        Check(m_musicVoice->SetVolume(m_fadeFactor * m_musicVolume));
}

void AudioDeviceCA::StartCurrentMusic()
{
    Log("NEXT MUSIC != NULL.\n");
    std::unique_ptr<Stream> stream = OpenAudioFile(*m_currentMusic);
    if (!stream) {
        Log("error: Music file '%s' not found.\n", m_currentMusic->GetName().c_str());
        return;
    }
    StopMusicVoice();
    m_musicPcm.reset();
    m_musicPcmSize = 0;
    if (!m_musicEngine)
        return;
    DecodedPcm decoded;
    if (DecodeOgg(*stream, true, decoded) != OggDecodeResult::Decoded)
        return;
    m_musicPcm = std::move(decoded.data);
    m_musicPcmSize = decoded.bytes;

    // One voice serves every track of the same layout with a new source rate;
    // a track with another channel count needs a voice of its own, or its
    // frames would be read with the old layout.
    if (m_musicVoice && !SameLayout(m_musicVoiceFormat, decoded.format)) {
        m_musicVoice->DestroyVoice();
        m_musicVoice = nullptr;
    }
    if (m_musicVoice) {
        Check(m_musicVoice->SetSourceSampleRate(decoded.format.samplesPerSec));
    } else {
        AudioSourceVoice* voice = nullptr;
        if (Check(m_musicEngine->CreateSourceVoice(&voice, decoded.format, 0, MaxFrequencyRatio)))
            m_musicVoice = voice;
    }
    if (m_musicVoice) {
        m_musicVoiceFormat = decoded.format;
        AudioBuffer buffer;
        buffer.flags = AudioEndOfStream;
        buffer.audioBytes = m_musicPcmSize;
        buffer.audioData = m_musicPcm.get();
        buffer.loopCount = AudioLoopInfinite;
        Check(m_musicVoice->SubmitSourceBuffer(buffer));
        Check(m_musicVoice->SetVolume(0.0f));
        Check(m_musicVoice->Start(0, 0));
    }
    m_musicPlaying = true;
    Log("PLAYING MUSIC = TRUE.\n");
}

void AudioDeviceCA::StopMusicVoice()
{
    if (!m_musicVoice)
        return;
    Check(m_musicVoice->Stop(0, 0));
    Check(m_musicVoice->FlushSourceBuffers());
}

}
