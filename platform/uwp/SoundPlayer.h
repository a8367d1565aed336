#pragma once

#include "engine/core/Array.h"

namespace Kest {

class Music;
class Sound;
class SoundChannel;

// A switchable source of sounds and music for one part of the game. While
// disabled it starts nothing, and the channels it started are muted.
class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the sound once through the application's audio device; null when
    // disabled, without a device or without a sound.
    SoundChannel* Play(Sound* sound);
    // A channel for the sound that the caller owns and plays. The player keeps
    // it in its list to mute it; the owner calls ForgetChannel before deleting
    // it.
    SoundChannel* StartSound(Sound* sound);
    // Switches the music with a fade of 1 s; false when disabled or without a
    // device.
    bool PlayMusic(Music* music);

    void Disable();
    void Enable();
    bool IsEnabled() const { return m_enabled; }

    // Removes every entry of the channel from the list.
    void ForgetChannel(SoundChannel* channel);
    const Array<SoundChannel*>& GetChannels() const { return m_channels; }

private:
    bool m_enabled { true };
    // Not owned.
    Array<SoundChannel*> m_channels { 32 };
};

}
