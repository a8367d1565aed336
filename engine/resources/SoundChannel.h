#pragma once

#include <cstdint>

namespace Kest {

// One playing instance of a sound. On its own it is silent and finished.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;

    // loopMode 1 loops forever, any other value plays once; restart stops a
    // playing channel first.
    virtual void Play(uint8_t loopMode, bool restart) {}
    virtual void Stop() {}
    virtual void SetMuted(bool muted) {}
    virtual float GetVolume() const { return 0.0f; }
    virtual void SetVolume(float volume) {}
    virtual bool IsFinished() const { return true; }
    virtual bool IsMuted() const { return false; }
};

}
