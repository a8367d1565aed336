#include "platform/uwp/SoundManager.h"

#include "engine/app/GameAppBase.h"
#include "platform/uwp/AudioDeviceCA.h"

#include <algorithm>
#include <cstring>

namespace Kest {

namespace {

AudioInterface* CurrentDevice()
{
    GameAppBase* app = GameAppBase::Instance();
    return app ? app->GetAudioDevice() : nullptr;
}

int32_t ClampPercent(int32_t percent)
{
    return std::clamp(percent, 0, 100);
}

}

SoundManager::SoundManager()
{
    ApplySoundVolume();
    ApplyMusicVolume();
}

SoundPlayer* SoundManager::GetPlayer(const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "Main") == 0)
        return &m_main;
    if (std::strcmp(name, "Common") == 0)
        return &m_common;
    if (std::strcmp(name, "Match3") == 0)
        return &m_match3;
    return nullptr;
}

void SoundManager::SetMusicVolumePercent(int32_t percent)
{
    m_musicPercent = percent;
    ApplyMusicVolume();
}

void SoundManager::SetSoundVolumePercent(int32_t percent)
{
    m_soundPercent = percent;
    ApplySoundVolume();
}

void SoundManager::ApplyMusicVolume()
{
    m_musicPercent = ClampPercent(m_musicPercent);
    if (AudioInterface* device = CurrentDevice())
        device->SetMusicVolume(static_cast<float>(m_musicPercent) * m_musicScale / 100.0f);
}

void SoundManager::ApplySoundVolume()
{
    m_soundPercent = ClampPercent(m_soundPercent);
    if (AudioInterface* device = CurrentDevice())
        device->SetSoundVolume(static_cast<float>(m_soundPercent) / 100.0f);
}

}
