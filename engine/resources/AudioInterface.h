#pragma once

namespace Kest {

class Music;
class Sound;
class SoundChannel;

// The engine's audio device as game code sees it. On its own it is a silent
// device: every operation does nothing, so code runs unchanged where no sound
// can be made. Volumes are factors from 0.0 to 1.0.
class AudioInterface {
public:
    // Drops a sound that is being destroyed from whatever the device
    // implementation keeps of it, in every live device.
    using SoundForgetter = void (*)(Sound* sound);

    // A device that is deleted stops being current.
    virtual ~AudioInterface();

    // The application's device, or null while there is none.
    static AudioInterface* Current();
    static void SetCurrent(AudioInterface* device);

    // The device implementation installs its forgetter when it starts; every
    // Sound's destructor calls it (nothing while none is installed). Any
    // thread may call.
    static void SetSoundForgetter(SoundForgetter forget);
    static void ForgetSound(Sound* sound);

    virtual bool IsAvailable() const { return true; }
    virtual void Pause() {}
    virtual void Resume() {}
    // The per-frame step, dt in seconds.
    virtual void Update(float dt) {}
    virtual float GetVolume() const { return 0.0f; }
    virtual void SetVolume(float volume) {}
    virtual float GetMusicVolume() const { return 0.0f; }
    virtual void SetMusicVolume(float volume) {}
    // Switches to the track (null: no music) with a fade; the last argument
    // carries nothing and callers pass 0.
    virtual bool PlayMusic(Music* music, float fadeTime, int reserved) { return false; }
    virtual float GetSoundVolume() const { return 0.0f; }
    virtual void SetSoundVolume(float volume) {}
    // Plays the sound once on a channel the device owns and frees when done.
    virtual SoundChannel* PlaySound(Sound* sound) { return nullptr; }
    // A channel for the sound, not yet playing, owned by the caller.
    virtual SoundChannel* CreateChannel(Sound* sound) { return nullptr; }
    virtual void PurgeAll() {}
    virtual void PurgeSound(Sound* sound) {}
};

}
