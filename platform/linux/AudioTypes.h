#pragma once

#include <cstdint>

namespace Kest {

// The records that the audio engine and its callers exchange. Their layout and
// constants follow the conventions of the sound code that drives the engine, so
// the device code reads the same on every platform.

// A PCM format record. The engine plays 16-bit signed little-endian PCM only.
struct WaveFormat {
    uint16_t formatTag { 0 };
    uint16_t channels { 0 };
    uint32_t samplesPerSec { 0 };
    uint32_t avgBytesPerSec { 0 };
    uint16_t blockAlign { 0 };
    uint16_t bitsPerSample { 0 };
    uint16_t extraSize { 0 };
};

constexpr uint16_t WaveFormatPcm = 1;

// One block of audio handed to a source voice. The voice reads the caller's
// memory while the buffer is queued; the caller keeps it alive until the
// buffer has played out or the voice was flushed.
struct AudioBuffer {
    uint32_t flags { 0 };
    uint32_t audioBytes { 0 };
    const uint8_t* audioData { nullptr };
    // Frames; a zero length means "to the end of the data".
    uint32_t playBegin { 0 };
    uint32_t playLength { 0 };
    uint32_t loopBegin { 0 };
    uint32_t loopLength { 0 };
    // How many times the loop region repeats after the first pass.
    uint32_t loopCount { 0 };
    void* context { nullptr };
};

// Marks the last buffer of a stream; informational for the engine.
constexpr uint32_t AudioEndOfStream = 0x0040;
constexpr uint32_t AudioLoopInfinite = 255;
constexpr uint32_t AudioMaxLoopCount = 254;
// A voice refuses further buffers while this many are queued.
constexpr uint32_t AudioMaxQueuedBuffers = 64;

// Mastering voice arguments: 0 asks for the output's own choice.
constexpr uint32_t AudioDefaultChannels = 0;
constexpr uint32_t AudioDefaultSampleRate = 0;

// Stream categories a mastering voice is made for.
constexpr int AudioCategoryOther = 0;
constexpr int AudioCategoryGameEffects = 6;
constexpr int AudioCategoryGameMedia = 7;

struct AudioVoiceState {
    // The context of the buffer being played, null when none is queued.
    void* currentBufferContext { nullptr };
    // Counting the buffer being played.
    uint32_t buffersQueued { 0 };
    // Source frames played since the voice was made.
    uint64_t samplesPlayed { 0 };
};

// Source sample rates a voice accepts.
constexpr uint32_t AudioMinSampleRate = 1000;
constexpr uint32_t AudioMaxSampleRate = 200000;
constexpr uint32_t AudioMaxChannels = 8;

}
