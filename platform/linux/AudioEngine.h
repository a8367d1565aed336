#pragma once

#include "platform/linux/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Kest {

class AudioMasteringVoice;
class AudioOutput;
class AudioSourceVoice;

// A software mixer: source voices play queued PCM buffers, resampled to the
// mastering voice's rate and summed into its channels, which the engine's
// output pulls through Render. Every operation may be called from any thread;
// one lock guards the voices against the output's thread, so once a voice's
// Stop, FlushSourceBuffers or DestroyVoice returns, the mixer no longer reads
// the memory of its buffers.
//
// The engine owns its voices. Destroying the engine closes its output and
// destroys every voice still alive, so callers must drop their voice pointers
// before they release the engine.
class AudioEngine {
public:
    // Makes an engine with an output from the current output factory; false
    // (and no engine) when the factory made none.
    static bool Create(std::unique_ptr<AudioEngine>& engine);

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the output. One mastering voice per engine; false when one exists
    // or the output has no device.
    bool CreateMasteringVoice(AudioMasteringVoice** voice, uint32_t channels = AudioDefaultChannels,
                              uint32_t sampleRate = AudioDefaultSampleRate, uint32_t flags = 0,
                              const char* deviceId = nullptr, int category = AudioCategoryGameEffects);
    // A stopped voice for 16-bit PCM of 1 to 8 channels; false without a
    // mastering voice or for any other format.
    bool CreateSourceVoice(AudioSourceVoice** voice, const WaveFormat& format, uint32_t flags = 0,
                           float maxFrequencyRatio = 2.0f);

    // While stopped the engine renders silence and no voice advances. Engines
    // start running.
    bool StartEngine();
    void StopEngine();
    bool IsRunning() const;

    // Mixes the next frames into out (interleaved, the mastering voice's
    // channel count floats per frame, overwritten). Silence without a
    // mastering voice or while stopped.
    void Render(float* out, int32_t frames);

    AudioOutput* GetOutput() const { return m_output.get(); }
    int32_t GetSourceVoiceCount() const;

private:
    friend class AudioMasteringVoice;
    friend class AudioSourceVoice;

    explicit AudioEngine(std::unique_ptr<AudioOutput> output);

    void DestroyMasteringVoice(AudioMasteringVoice* voice);
    void DestroySourceVoice(AudioSourceVoice* voice);

    mutable std::mutex m_mutex;
    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<AudioMasteringVoice> m_master;
    std::vector<std::unique_ptr<AudioSourceVoice>> m_voices;
    bool m_running { true };
};

}
