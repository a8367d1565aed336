#pragma once

#include "platform/linux/AudioOutput.h"

#include <cstdint>
#include <vector>

namespace Kest {

// An output without a device: nothing is pulled until its owner asks, so a
// test renders exactly the frames it wants and reads the samples back, and a
// machine without sound hardware runs the game silently.
class NullAudioOutput : public AudioOutput {
public:
    // An unavailable output refuses Open, as a missing sound card does.
    explicit NullAudioOutput(bool available = true) : m_available(available) {}

    bool Open(AudioEngine* engine, int channels, int sampleRate, int category) override;
    void Close() override;
    int GetChannels() const override { return m_channels; }
    int GetSampleRate() const override { return m_sampleRate; }

    // Renders the next frames of the engine (interleaved, GetChannels floats
    // per frame); silence while closed.
    std::vector<float> Pull(int32_t frames);

    bool IsOpen() const { return m_engine != nullptr; }
    int GetCategory() const { return m_category; }

    static constexpr int DefaultChannels = 2;
    static constexpr int DefaultSampleRate = 48000;

private:
    bool m_available { true };
    AudioEngine* m_engine { nullptr };
    int m_channels { DefaultChannels };
    int m_sampleRate { DefaultSampleRate };
    int m_category { 0 };
};

}
