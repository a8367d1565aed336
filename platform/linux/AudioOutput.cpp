#include "platform/linux/AudioOutput.h"

#include "platform/linux/NullAudioOutput.h"
#include "platform/linux/SdlAudioOutput.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Kest {

namespace {

std::mutex g_factoryMutex;
AudioOutputFactory g_factory;

std::unique_ptr<AudioOutput> CreateDefaultOutput()
{
    const char* backend = std::getenv("KEST_AUDIO_BACKEND");
    if (backend && std::strcmp(backend, "null") == 0)
        return std::make_unique<NullAudioOutput>();
    if (backend && std::strcmp(backend, "sdl") == 0)
        return std::make_unique<SdlAudioOutput>();
    // Sound follows the window: a process that opened no SDL window (tests,
    // tools) would only probe for a sound card it has no use for, slowly and
    // noisily on machines without one.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return std::make_unique<SdlAudioOutput>();
    return std::make_unique<NullAudioOutput>();
}

}

void SetAudioOutputFactory(AudioOutputFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<AudioOutput> CreateAudioOutput()
{
    AudioOutputFactory factory;
    {
        std::lock_guard<std::mutex> lock(g_factoryMutex);
        factory = g_factory;
    }
    return factory ? factory() : CreateDefaultOutput();
}

}
