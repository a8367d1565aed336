#include "engine/resources/SharedClickDisabledSound.h"

namespace Kest {

namespace {

Sound* g_clickDisabledSound = nullptr;

}

Sound* SharedClickDisabledSound::Get()
{
    return g_clickDisabledSound;
}

void SharedClickDisabledSound::Set(Sound* sound)
{
    g_clickDisabledSound = sound;
}

}
