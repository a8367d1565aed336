#pragma once

#include "platform/linux/AudioTypes.h"

#include <cstdint>
#include <deque>

namespace Kest {

class AudioEngine;

// Plays a queue of PCM buffers in submission order. A voice starts stopped;
// Stop keeps the queue and the position, so Start continues where it stopped.
// Every operation answers false when the engine refuses it and changes nothing
// then.
class AudioSourceVoice {
public:
    ~AudioSourceVoice();
    AudioSourceVoice(const AudioSourceVoice&) = delete;
    AudioSourceVoice& operator=(const AudioSourceVoice&) = delete;

    // Queues a buffer; its memory is read in place until it played out or the
    // voice was flushed or destroyed.
    bool SubmitSourceBuffer(const AudioBuffer& buffer);
    bool Start(uint32_t flags = 0, uint32_t operationSet = 0);
    bool Stop(uint32_t flags = 0, uint32_t operationSet = 0);
    // Drops every queued buffer, the one being played included, and returns to
    // the start; the caller may free the buffers' memory once this returns.
    bool FlushSourceBuffers();
    void GetState(AudioVoiceState& state) const;

    bool SetVolume(float volume, uint32_t operationSet = 0);
    float GetVolume() const;
    // Only while no buffer is queued, as the rate of queued data cannot change.
    bool SetSourceSampleRate(uint32_t sampleRate);

    const WaveFormat& GetFormat() const { return m_format; }
    uint32_t GetSourceSampleRate() const;
    bool IsRunning() const;

    // Removes the voice from its engine; the pointer is invalid afterwards.
    void DestroyVoice();

private:
    friend class AudioEngine;

    struct QueuedBuffer {
        AudioBuffer buffer;
        uint32_t playEnd { 0 };
        uint32_t loopBegin { 0 };
        uint32_t loopEnd { 0 };
        uint32_t loopsLeft { 0 };
    };

    AudioSourceVoice(AudioEngine* engine, const WaveFormat& format, float maxFrequencyRatio);

    // Adds this voice's next frames into out; the engine holds its lock.
    void MixInto(float* out, int32_t frames, uint32_t outChannels, uint32_t outRate, float masterVolume);
    // Renders frames whose interpolation partner lies inside the same region.
    void MixRun(const QueuedBuffer& queued, float* out, int32_t frames, uint32_t outChannels, uint64_t step,
                float gain);
    // Renders one frame whose partner is given explicitly.
    void MixFrame(const int16_t* first, const int16_t* second, float* out, uint32_t outChannels, float fraction,
                  float gain) const;

    AudioEngine* m_engine { nullptr };
    WaveFormat m_format;
    float m_maxFrequencyRatio { 2.0f };

    // Guarded by the engine's lock.
    std::deque<QueuedBuffer> m_queue;
    // Position in the front buffer in frames, 32.32 fixed point.
    uint64_t m_position { 0 };
    uint64_t m_playedFixed { 0 };
    uint32_t m_sourceRate { 0 };
    float m_volume { 1.0f };
    bool m_running { false };
};

}
