#pragma once

namespace Kest {

class Sound;

// The sound of a tap on something that is switched off: one fixed shared slot
// that the basic resource loading fills from "Sounds/ClickDisabled"; null
// until then. The slot does not own the sound.
class SharedClickDisabledSound {
public:
    static Sound* Get();
    static void Set(Sound* sound);
};

}
