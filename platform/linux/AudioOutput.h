#pragma once

#include <functional>
#include <memory>

namespace Kest {

class AudioEngine;

// Where an engine's mixed samples go. The engine makes its output when it is
// created and opens it when its mastering voice is made; from then on the
// output pulls interleaved float frames from AudioEngine::Render, on whatever
// thread it uses.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Prepares the output for the engine. Channels and rate are the mastering
    // voice's request (0: the output's choice); false when there is no device.
    virtual bool Open(AudioEngine* engine, int channels, int sampleRate, int category) = 0;
    // Stops pulling; Render is not called any more once this returns.
    virtual void Close() = 0;
    // The channel count and rate that Open settled on.
    virtual int GetChannels() const = 0;
    virtual int GetSampleRate() const = 0;
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// Replaces how engines make their output (tests install the pull-driven null
// output); an empty factory restores the default. The default is the sound
// card through SDL once the process has initialised SDL's video (the game's
// window), else the null output. The environment variable KEST_AUDIO_BACKEND
// ("sdl" or "null") overrides that choice.
void SetAudioOutputFactory(AudioOutputFactory factory);

// A new output from the current factory; null when it made none.
std::unique_ptr<AudioOutput> CreateAudioOutput();

}
