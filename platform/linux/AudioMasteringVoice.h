#pragma once

#include <cstdint>

namespace Kest {

class AudioEngine;

// The final mix of an engine: its channel count and rate are what every source
// voice is converted to.
class AudioMasteringVoice {
public:
    uint32_t GetChannels() const { return m_channels; }
    uint32_t GetSampleRate() const { return m_sampleRate; }
    int GetCategory() const { return m_category; }

    // Scales the whole mix.
    bool SetVolume(float volume);
    float GetVolume() const;

    // Closes the engine's output; the pointer is invalid afterwards.
    void DestroyVoice();

private:
    friend class AudioEngine;

    AudioMasteringVoice(AudioEngine* engine, uint32_t channels, uint32_t sampleRate, int category)
        : m_engine(engine), m_channels(channels), m_sampleRate(sampleRate), m_category(category)
    {
    }

    AudioEngine* m_engine { nullptr };
    uint32_t m_channels { 2 };
    uint32_t m_sampleRate { 48000 };
    int m_category { 0 };
    // Guarded by the engine's lock.
    float m_volume { 1.0f };
};

}
