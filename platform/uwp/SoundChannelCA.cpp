#include "platform/uwp/SoundChannelCA.h"

#include "platform/linux/AudioSourceVoice.h"
#include "platform/uwp/AudioDeviceCA.h"
#include "platform/uwp/SoundCache.h"
#include "engine/resources/Sound.h"

namespace Kest {

SoundChannelCA::SoundChannelCA(AudioDeviceCA* device, SoundCacheEntry* entry, Sound* sound)
    : m_device(device), m_entry(entry), m_sound(sound), m_volume(sound ? sound->GetVolume() : 1.0f)
{
}

SoundChannelCA::~SoundChannelCA()
{
    if (m_voice) {
        if (m_entry && (m_playing || m_paused)) {
            AudioDeviceCA::Check(m_voice->Stop(0, 0));
            AudioDeviceCA::Check(m_voice->FlushSourceBuffers());
        }
        m_voice->DestroyVoice();
        m_voice = nullptr;
    }
    if (m_device)
        m_device->RemoveChannel(this);
}

void SoundChannelCA::Play(uint8_t loopMode, bool restart)
{
    if (restart)
        Stop();
    if (m_playing || !m_device || m_device->IsPaused() || !m_entry || m_entry->buffer.audioBytes == 0 || !m_voice)
        return;
    m_loopMode = loopMode;
    ApplyVolume();
    m_entry->buffer.loopCount = loopMode == 1 ? AudioLoopInfinite : 0;
    AudioDeviceCA::Check(m_voice->SubmitSourceBuffer(m_entry->buffer));
    AudioDeviceCA::Check(m_voice->Start(0, 0));
    m_playing = true;
}

void SoundChannelCA::Stop()
{
    if (!m_voice || !m_entry || !(m_playing || m_paused))
        return;
    m_playing = false;
    m_paused = false;
    AudioDeviceCA::Check(m_voice->Stop(0, 0));
    AudioDeviceCA::Check(m_voice->FlushSourceBuffers());
}

void SoundChannelCA::Pause()
{
    if (!m_voice)
        return;
    m_playing = false;
    m_paused = true;
    AudioDeviceCA::Check(m_voice->Stop(0, 0));
}

void SoundChannelCA::Resume()
{
    if (!m_voice || m_playing)
        return;
    m_playing = true;
    m_paused = false;
    AudioDeviceCA::Check(m_voice->Start(0, 0));
}

bool SoundChannelCA::IsFinished() const
{
    if (!m_voice)
        return true;
    AudioVoiceState state;
    m_voice->GetState(state);
    return state.buffersQueued == 0;
}

void SoundChannelCA::SetVolume(float volume)
{
    m_volume = volume;
    if (m_muted)
        m_savedVolume = volume;
    else
        ApplyVolume();
}

void SoundChannelCA::SetMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    if (muted) {
        m_savedVolume = m_volume;
        m_volume = 0.0f;
    } else {
        m_volume = m_savedVolume;
    }
    ApplyVolume();
}

void SoundChannelCA::ApplyVolume()
{
    if (!m_voice)
        return;
    // A muted channel stays silent whatever volume it holds, also when the
    // device's sound volume changes.
    const float level = m_muted ? 0.0f : m_volume * AudioDeviceCA::GetSoundVolumeFactor();
    AudioDeviceCA::Check(m_voice->SetVolume(level));
}

void SoundChannelCA::DetachDevice()
{
    if (m_voice) {
        m_voice->DestroyVoice();
        m_voice = nullptr;
    }
    m_entry = nullptr;
    m_device = nullptr;
    m_playing = false;
    m_paused = false;
}

}
