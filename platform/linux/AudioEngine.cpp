#include "platform/linux/AudioEngine.h"

#include "platform/linux/AudioMasteringVoice.h"
#include "platform/linux/AudioOutput.h"
#include "platform/linux/AudioSourceVoice.h"

#include <algorithm>

namespace Kest {

namespace {

constexpr uint32_t DefaultMasterRate = 48000;

bool IsPlayableFormat(const WaveFormat& format)
{
    return format.formatTag == WaveFormatPcm && format.bitsPerSample == 16 && format.channels >= 1
        && format.channels <= AudioMaxChannels && format.blockAlign == format.channels * 2
        && format.samplesPerSec >= AudioMinSampleRate && format.samplesPerSec <= AudioMaxSampleRate;
}

}

bool AudioEngine::Create(std::unique_ptr<AudioEngine>& engine)
{
    engine.reset();
    std::unique_ptr<AudioOutput> output = CreateAudioOutput();
    if (!output)
        return false;
    engine.reset(new AudioEngine(std::move(output)));
    return true;
}

AudioEngine::AudioEngine(std::unique_ptr<AudioOutput> output)
    : m_output(std::move(output))
{
}

AudioEngine::~AudioEngine()
{
    // The output must stop pulling before the voices it mixes go.
    if (m_master)
        m_output->Close();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.clear();
    m_master.reset();
}

bool AudioEngine::CreateMasteringVoice(AudioMasteringVoice** voice, uint32_t channels, uint32_t sampleRate,
                                       uint32_t flags, const char* deviceId, int category)
{
    if (!voice)
        return false;
    *voice = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_master)
            return false;
    }
    if (channels > AudioMaxChannels || (sampleRate != 0 && (sampleRate < AudioMinSampleRate || sampleRate > AudioMaxSampleRate)))
        return false;
    // Opened outside the lock: the output may start pulling at once.
    if (!m_output->Open(this, static_cast<int>(channels), static_cast<int>(sampleRate ? sampleRate : DefaultMasterRate),
                        category))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_master.reset(new AudioMasteringVoice(this, static_cast<uint32_t>(m_output->GetChannels()),
                                           static_cast<uint32_t>(m_output->GetSampleRate()), category));
    *voice = m_master.get();
    return true;
}

bool AudioEngine::CreateSourceVoice(AudioSourceVoice** voice, const WaveFormat& format, uint32_t flags,
                                    float maxFrequencyRatio)
{
    if (!voice)
        return false;
    *voice = nullptr;
    if (!IsPlayableFormat(format) || !(maxFrequencyRatio > 0.0f))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_master)
        return false;
    m_voices.emplace_back(new AudioSourceVoice(this, format, maxFrequencyRatio));
    *voice = m_voices.back().get();
    return true;
}

bool AudioEngine::StartEngine()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = true;
    return true;
}

void AudioEngine::StopEngine()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
}

bool AudioEngine::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

int32_t AudioEngine::GetSourceVoiceCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int32_t>(m_voices.size());
}

void AudioEngine::Render(float* out, int32_t frames)
{
    if (!out || frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_master)
        return;
    const uint32_t channels = m_master->m_channels;
    std::fill(out, out + size_t(frames) * channels, 0.0f);
    if (!m_running)
        return;
    for (const auto& voice : m_voices)
        voice->MixInto(out, frames, channels, m_master->m_sampleRate, m_master->m_volume);
}

void AudioEngine::DestroyMasteringVoice(AudioMasteringVoice* voice)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!voice || voice != m_master.get())
            return;
    }
    m_output->Close();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_master.reset();
}

void AudioEngine::DestroySourceVoice(AudioSourceVoice* voice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = std::find_if(m_voices.begin(), m_voices.end(), [voice](const auto& v) { return v.get() == voice; });
    if (found != m_voices.end())
        m_voices.erase(found);
}

}
