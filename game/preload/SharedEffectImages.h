#pragma once

#include "engine/resources/Image.h"

#include <vector>

namespace Kest {

class AnimationSequence;
class Sound;
class SoundPlayer;

// The art of the code-defined sprite effects of the levels, shared for the
// whole game: the preload lists fill it, the effects only take references.
// Slots stay empty until their art is loaded; an effect whose image is empty
// simulates without drawing.
class SharedEffectImages {
public:
    static SharedEffectImages& Get();

    // Every slot empty again.
    void Clear();

    Image common;                 // A: sparkles and glows of most kinds
    Image sparkle;                // B
    Image glow;                   // C
    Image softGlow;               // D
    Image fireworkBurst;          // E
    Image fireworkStars;          // F
    std::vector<Image> smiles;    // G: the icons that rise over people; the first is shown
    // The "Default" animations of the two firework images, played at launch; not owned.
    const AnimationSequence* fireworkBurstFlash { nullptr };
    const AnimationSequence* fireworkStarsFlash { nullptr };
    // The fireworks' launch sound and the player it goes through; not owned.
    Sound* launchSound { nullptr };
    SoundPlayer* soundPlayer { nullptr };
};

}
