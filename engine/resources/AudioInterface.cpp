#include "engine/resources/AudioInterface.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<AudioInterface*> g_current { nullptr };
// Sounds die on loader threads as well as on the main thread.
std::atomic<AudioInterface::SoundForgetter> g_forgetter { nullptr };

}

AudioInterface::~AudioInterface()
{
    AudioInterface* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

AudioInterface* AudioInterface::Current()
{
    return g_current.load();
}

void AudioInterface::SetCurrent(AudioInterface* device)
{
    g_current.store(device);
}

void AudioInterface::SetSoundForgetter(SoundForgetter forget)
{
    g_forgetter.store(forget);
}

void AudioInterface::ForgetSound(Sound* sound)
{
    if (SoundForgetter forget = g_forgetter.load())
        forget(sound);
}

}
