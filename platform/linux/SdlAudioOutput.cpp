#include "platform/linux/SdlAudioOutput.h"

#include "platform/linux/AudioEngine.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Kest {

namespace {

constexpr int DeviceChannels = 2;
constexpr int DeviceRate = 48000;
constexpr int DeviceFrames = 1024;

// The one SDL device and the engines it mixes.
struct SharedDevice {
    // Serialises opening and closing; never taken by the callback.
    std::mutex lifecycleMutex;
    // Guards the engine list against the callback thread.
    std::mutex mixMutex;
    std::vector<AudioEngine*> engines;
    SDL_AudioDeviceID device { 0 };
    // Written only on the callback thread.
    std::vector<float> scratch;
    // Set once no device could be opened: the process plays without sound
    // and does not probe again (each probe is slow on such a machine).
    std::atomic<bool> missing { false };
};

SharedDevice& Shared()
{
    static SharedDevice* shared = new SharedDevice(); // the callback may outlive static destruction
    return *shared;
}

// ALSA reports every failed step of finding a card on standard error through
// its own error handler; SDL loads the library by name at run time, so the
// handler is replaced in that same library before SDL probes. Our one line
// says what matters.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibrary()
{
    static const bool quieted = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
        if (!library)
            return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler)
            setHandler(&IgnoreSoundLibraryError);
        return setHandler != nullptr;
    }();
    (void)quieted;
}

void MixCallback(void* userData, Uint8* stream, int length)
{
    SharedDevice& shared = *static_cast<SharedDevice*>(userData);
    float* out = reinterpret_cast<float*>(stream);
    const int samples = length / static_cast<int>(sizeof(float));
    const int frames = samples / DeviceChannels;
    std::fill(out, out + samples, 0.0f);
    std::lock_guard<std::mutex> lock(shared.mixMutex);
    if (shared.engines.empty())
        return;
    if (shared.scratch.size() < static_cast<size_t>(samples))
        shared.scratch.resize(samples);
    for (AudioEngine* engine : shared.engines) {
        engine->Render(shared.scratch.data(), frames);
        for (int i = 0; i < samples; ++i)
            out[i] += shared.scratch[i];
    }
}

void ReportMissingDevice(SharedDevice& shared)
{
    shared.missing.store(true);
    Log("[Audio]: No sound device could be opened (%s); playing without sound.\n", SDL_GetError());
}

}

bool SdlAudioOutput::IsDeviceMissing()
{
    return Shared().missing.load();
}

SdlAudioOutput::~SdlAudioOutput()
{
    Close();
}

bool SdlAudioOutput::Open(AudioEngine* engine, int channels, int sampleRate, int category)
{
    if (!engine || m_engine)
        return false;
    if ((channels != 0 && channels != DeviceChannels) || (sampleRate != 0 && sampleRate != DeviceRate))
        return false;
    SharedDevice& shared = Shared();
    std::lock_guard<std::mutex> lifecycle(shared.lifecycleMutex);
    if (shared.device == 0) {
        if (shared.missing.load())
            return false;
        QuietSoundLibrary();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportMissingDevice(shared);
            return false;
        }
        SDL_AudioSpec wanted {};
        wanted.freq = DeviceRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = DeviceChannels;
        wanted.samples = DeviceFrames;
        wanted.callback = MixCallback;
        wanted.userdata = &shared;
        SDL_AudioSpec obtained {};
        // No allowed changes: SDL converts to whatever the card takes, so the
        // mix is always 48000 Hz stereo float.
        shared.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (shared.device == 0) {
            ReportMissingDevice(shared);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(shared.device, 0);
    }
    {
        std::lock_guard<std::mutex> mix(shared.mixMutex);
        shared.engines.push_back(engine);
    }
    m_engine = engine;
    return true;
}

void SdlAudioOutput::Close()
{
    if (!m_engine)
        return;
    SharedDevice& shared = Shared();
    std::lock_guard<std::mutex> lifecycle(shared.lifecycleMutex);
    bool last = false;
    {
        std::lock_guard<std::mutex> mix(shared.mixMutex);
        shared.engines.erase(std::remove(shared.engines.begin(), shared.engines.end(), m_engine),
                             shared.engines.end());
        last = shared.engines.empty();
    }
    m_engine = nullptr;
    if (last && shared.device != 0) {
        // Waits for a running callback, which needs only the mix lock.
        SDL_CloseAudioDevice(shared.device);
        shared.device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlAudioOutput::GetChannels() const
{
    return DeviceChannels;
}

int SdlAudioOutput::GetSampleRate() const
{
    return DeviceRate;
}

}
