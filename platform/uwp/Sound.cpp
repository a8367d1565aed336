#include "platform/uwp/Sound.h"

#include "engine/core/GameAppBase.h"
#include "platform/uwp/AudioDeviceCA.h"

namespace Kest {

Sound::Sound(const StringT<char>& name, int32_t instanceLimit, float volume, bool purgeable)
    : AudioResource(name), m_instanceLimit(instanceLimit), m_volume(volume)
{
    SetLazy(purgeable ? 1 : 0);
}

Sound::~Sound()
{
    AudioDeviceCA::ForgetSound(this);
}

void Sound::Unload()
{
    GameAppBase* app = GameAppBase::Instance();
    if (app && app->GetAudioDevice())
        app->GetAudioDevice()->PurgeSound(this);
}

}
