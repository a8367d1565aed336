#include "platform/uwp/SoundPlayer.h"

#include "engine/app/GameAppBase.h"
#include "platform/uwp/AudioDeviceCA.h"
#include "engine/resources/SoundChannel.h"

namespace Kest {

namespace {

// Looked up at every call: the device lives with the application.
AudioInterface* CurrentDevice()
{
    GameAppBase* app = GameAppBase::Instance();
    return app ? app->GetAudioDevice() : nullptr;
}

}

SoundChannel* SoundPlayer::Play(Sound* sound)
{
    AudioInterface* device = m_enabled ? CurrentDevice() : nullptr;
    if (!device || !sound)
        return nullptr;
    return device->PlaySound(sound);
}

SoundChannel* SoundPlayer::StartSound(Sound* sound)
{
    AudioInterface* device = m_enabled ? CurrentDevice() : nullptr;
    if (!device)
        return nullptr;
    SoundChannel* channel = device->CreateChannel(sound);
    if (channel && m_channels.IndexOf(channel) < 0)
        m_channels.Add(channel);
    return channel;
}

bool SoundPlayer::PlayMusic(Music* music)
{
    AudioInterface* device = m_enabled ? CurrentDevice() : nullptr;
    if (!device)
        return false;
    return device->PlayMusic(music, 1.0f, 0);
}

void SoundPlayer::Disable()
{
    m_enabled = false;
    for (SoundChannel* channel : m_channels)
        channel->SetMuted(true);
}

void SoundPlayer::Enable()
{
    m_enabled = true;
    for (SoundChannel* channel : m_channels)
        channel->SetMuted(false);
}

void SoundPlayer::ForgetChannel(SoundChannel* channel)
{
    for (int32_t i = m_channels.Count() - 1; i >= 0; --i)
        if (m_channels[i] == channel)
            m_channels.RemoveAt(i);
}

}
