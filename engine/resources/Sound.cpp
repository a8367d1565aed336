#include "engine/resources/Sound.h"

#include "engine/resources/AudioInterface.h"

namespace Kest {

Sound::Sound(const StringT<char>& name, int32_t instanceLimit, float volume, bool purgeable)
    : AudioResource(name), m_instanceLimit(instanceLimit), m_volume(volume)
{
    SetLazy(purgeable ? 1 : 0);
}

Sound::~Sound()
{
    AudioInterface::ForgetSound(this);
}

void Sound::Unload()
{
    if (AudioInterface* device = AudioInterface::Current())
        device->PurgeSound(this);
}

}
