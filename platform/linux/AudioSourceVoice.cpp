#include "platform/linux/AudioSourceVoice.h"

#include "platform/linux/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

constexpr float SampleScale = 1.0f / 32768.0f;
constexpr float FractionScale = 1.0f / 4294967296.0f;

}

AudioSourceVoice::AudioSourceVoice(AudioEngine* engine, const WaveFormat& format, float maxFrequencyRatio)
    : m_engine(engine), m_format(format), m_maxFrequencyRatio(maxFrequencyRatio), m_sourceRate(format.samplesPerSec)
{
}

AudioSourceVoice::~AudioSourceVoice() = default;

bool AudioSourceVoice::SubmitSourceBuffer(const AudioBuffer& buffer)
{
    if (!buffer.audioData || buffer.audioBytes == 0)
        return false;
    const uint32_t totalFrames = buffer.audioBytes / m_format.blockAlign;
    QueuedBuffer queued;
    queued.buffer = buffer;
    if (totalFrames == 0 || buffer.playBegin >= totalFrames)
        return false;
    const uint64_t playEnd = buffer.playLength ? uint64_t(buffer.playBegin) + buffer.playLength : totalFrames;
    if (playEnd > totalFrames)
        return false;
    queued.playEnd = static_cast<uint32_t>(playEnd);
    if (buffer.loopCount > 0) {
        if (buffer.loopCount > AudioMaxLoopCount && buffer.loopCount != AudioLoopInfinite)
            return false;
        const uint64_t loopEnd = buffer.loopLength ? uint64_t(buffer.loopBegin) + buffer.loopLength : playEnd;
        if (buffer.loopBegin < buffer.playBegin || buffer.loopBegin >= loopEnd || loopEnd > playEnd)
            return false;
        queued.loopBegin = buffer.loopBegin;
        queued.loopEnd = static_cast<uint32_t>(loopEnd);
        queued.loopsLeft = buffer.loopCount;
    }
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    if (m_queue.size() >= AudioMaxQueuedBuffers)
        return false;
    if (m_queue.empty())
        m_position = uint64_t(buffer.playBegin) << 32;
    m_queue.push_back(queued);
    return true;
}

bool AudioSourceVoice::Start(uint32_t flags, uint32_t operationSet)
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    m_running = true;
    return true;
}

bool AudioSourceVoice::Stop(uint32_t flags, uint32_t operationSet)
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    m_running = false;
    return true;
}

bool AudioSourceVoice::FlushSourceBuffers()
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    m_queue.clear();
    m_position = 0;
    return true;
}

void AudioSourceVoice::GetState(AudioVoiceState& state) const
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    state.buffersQueued = static_cast<uint32_t>(m_queue.size());
    state.currentBufferContext = m_queue.empty() ? nullptr : m_queue.front().buffer.context;
    state.samplesPlayed = m_playedFixed >> 32;
}

bool AudioSourceVoice::SetVolume(float volume, uint32_t operationSet)
{
    if (!std::isfinite(volume))
        return false;
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    m_volume = volume;
    return true;
}

float AudioSourceVoice::GetVolume() const
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    return m_volume;
}

bool AudioSourceVoice::SetSourceSampleRate(uint32_t sampleRate)
{
    if (sampleRate < AudioMinSampleRate || sampleRate > AudioMaxSampleRate)
        return false;
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    if (!m_queue.empty())
        return false;
    m_sourceRate = sampleRate;
    m_format.samplesPerSec = sampleRate;
    m_format.avgBytesPerSec = sampleRate * m_format.blockAlign;
    return true;
}

uint32_t AudioSourceVoice::GetSourceSampleRate() const
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    return m_sourceRate;
}

bool AudioSourceVoice::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_engine->m_mutex);
    return m_running;
}

void AudioSourceVoice::DestroyVoice()
{
    m_engine->DestroySourceVoice(this);
}

void AudioSourceVoice::MixInto(float* out, int32_t frames, uint32_t outChannels, uint32_t outRate,
                               float masterVolume)
{
    if (!m_running || m_queue.empty() || outRate == 0)
        return;
    const uint64_t step = (uint64_t(m_sourceRate) << 32) / outRate;
    if (step == 0)
        return;
    const float gain = m_volume * masterVolume * SampleScale;
    int32_t done = 0;
    while (done < frames && !m_queue.empty()) {
        QueuedBuffer& queued = m_queue.front();
        const bool looping = queued.loopsLeft > 0;
        const uint32_t regionEnd = looping ? queued.loopEnd : queued.playEnd;
        if ((m_position >> 32) >= regionEnd) {
            if (looping) {
                m_position -= uint64_t(queued.loopEnd - queued.loopBegin) << 32;
                if (queued.loopsLeft != AudioLoopInfinite)
                    --queued.loopsLeft;
                continue;
            }
            // The overshoot carries into the next buffer, so queued buffers
            // join without a gap.
            const uint64_t overshoot = m_position - (uint64_t(queued.playEnd) << 32);
            m_queue.pop_front();
            m_position = m_queue.empty() ? 0 : (uint64_t(m_queue.front().buffer.playBegin) << 32) + overshoot;
            continue;
        }
        // Frames whose partner frame (index + 1) is still inside the region.
        const uint64_t limit = uint64_t(regionEnd - 1) << 32;
        if (m_position < limit) {
            const uint64_t fit = (limit - m_position + step - 1) / step;
            const int32_t run = static_cast<int32_t>(std::min<uint64_t>(fit, uint64_t(frames - done)));
            MixRun(queued, out + size_t(done) * outChannels, run, outChannels, step, gain);
            done += run;
            continue;
        }
        // The last frame of the region blends into where playback goes next:
        // the loop start, or itself at the end of the data.
        const uint32_t channels = m_format.channels;
        const int16_t* data = reinterpret_cast<const int16_t*>(queued.buffer.audioData);
        const int16_t* first = data + size_t(m_position >> 32) * channels;
        const int16_t* second = looping ? data + size_t(queued.loopBegin) * channels : first;
        MixFrame(first, second, out + size_t(done) * outChannels, outChannels,
                 float(m_position & 0xFFFFFFFFu) * FractionScale, gain);
        m_position += step;
        m_playedFixed += step;
        ++done;
    }
}

void AudioSourceVoice::MixRun(const QueuedBuffer& queued, float* out, int32_t frames, uint32_t outChannels,
                              uint64_t step, float gain)
{
    const uint32_t channels = m_format.channels;
    const int16_t* data = reinterpret_cast<const int16_t*>(queued.buffer.audioData);
    uint64_t position = m_position;
    if (channels == 1 && outChannels == 2) {
        for (int32_t i = 0; i < frames; ++i) {
            const int16_t* s = data + (position >> 32);
            const float fraction = float(position & 0xFFFFFFFFu) * FractionScale;
            const float value = (float(s[0]) + (float(s[1]) - float(s[0])) * fraction) * gain;
            out[0] += value;
            out[1] += value;
            out += 2;
            position += step;
        }
    } else if (channels == 2 && outChannels == 2) {
        for (int32_t i = 0; i < frames; ++i) {
            const int16_t* s = data + (position >> 32) * 2;
            const float fraction = float(position & 0xFFFFFFFFu) * FractionScale;
            out[0] += (float(s[0]) + (float(s[2]) - float(s[0])) * fraction) * gain;
            out[1] += (float(s[1]) + (float(s[3]) - float(s[1])) * fraction) * gain;
            out += 2;
            position += step;
        }
    } else {
        for (int32_t i = 0; i < frames; ++i) {
            const int16_t* s = data + size_t(position >> 32) * channels;
            MixFrame(s, s + channels, out, outChannels, float(position & 0xFFFFFFFFu) * FractionScale, gain);
            out += outChannels;
            position += step;
        }
    }
    m_position = position;
    m_playedFixed += step * uint64_t(frames);
}

void AudioSourceVoice::MixFrame(const int16_t* first, const int16_t* second, float* out, uint32_t outChannels,
                                float fraction, float gain) const
{
    const uint32_t channels = m_format.channels;
    auto sample = [&](uint32_t c) { return (float(first[c]) + (float(second[c]) - float(first[c])) * fraction) * gain; };
    if (channels == 1) {
        const float value = sample(0);
        for (uint32_t o = 0; o < outChannels; ++o)
            out[o] += value;
    } else if (outChannels == 1) {
        // Only the front pair counts in a mono mix.
        out[0] += (sample(0) + sample(1)) * 0.5f;
    } else {
        // Channels beyond the front pair have no place in the mix and are
        // dropped; output channels beyond the pair stay silent.
        out[0] += sample(0);
        out[1] += sample(1);
    }
}

}
