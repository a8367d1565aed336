#pragma once

#include "engine/resources/AudioResource.h"

namespace Kest {

// A music track; the audio device decodes it whole when it switches to it.
class Music : public AudioResource {
    KEST_METAINFO(Music, AudioResource)
public:
    explicit Music(const StringT<char>& name) : AudioResource(name) {}
};

}
