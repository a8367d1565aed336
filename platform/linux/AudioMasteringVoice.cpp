#include "platform/linux/AudioMasteringVoice.h"

#include "platform/linux/AudioEngine.h"

#include <cmath>

namespace Kest {

bool AudioMasteringVoice::SetVolume(float volume)
{
    if (!std::isfinite(volume))
        return false;
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    m_volume = volume;
    return true;
}

float AudioMasteringVoice::GetVolume() const
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    return m_volume;
}

void AudioMasteringVoice::DestroyVoice()
{
    m_engine->DestroyMasteringVoice(this);
}

}
