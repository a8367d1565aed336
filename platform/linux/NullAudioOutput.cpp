#include "platform/linux/NullAudioOutput.h"

#include "platform/linux/AudioEngine.h"

namespace Kest {

bool NullAudioOutput::Open(AudioEngine* engine, int channels, int sampleRate, int category)
{
    if (!m_available || !engine)
        return false;
    m_engine = engine;
    m_channels = channels > 0 ? channels : DefaultChannels;
    m_sampleRate = sampleRate > 0 ? sampleRate : DefaultSampleRate;
    m_category = category;
    return true;
}

void NullAudioOutput::Close()
{
    m_engine = nullptr;
}

std::vector<float> NullAudioOutput::Pull(int32_t frames)
{
    std::vector<float> samples(frames > 0 ? static_cast<size_t>(frames) * m_channels : 0, 0.0f);
    if (m_engine && frames > 0)
        m_engine->Render(samples.data(), frames);
    return samples;
}

}
