#pragma once

#include "platform/linux/AudioOutput.h"

namespace Kest {

// The sound card through SDL. Every engine that opens one of these shares a
// single SDL device, whose callback sums the engines' mixes: a second device on
// the same card may be refused, and one stream keeps music and effects in step.
// The device is opened at 48000 Hz stereo float; SDL converts to what the card
// takes. It is closed when the last engine leaves.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;

    // Channels and rate must be the shared device's (or 0); an engine that
    // asks for anything else is refused rather than played at the wrong speed.
    bool Open(AudioEngine* engine, int channels, int sampleRate, int category) override;
    void Close() override;
    int GetChannels() const override;
    int GetSampleRate() const override;

    // True once an open found no sound device (said once in the log): later
    // opens are refused at once and the process plays without sound.
    static bool IsDeviceMissing();

private:
    AudioEngine* m_engine { nullptr };
};

}
