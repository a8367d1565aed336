#pragma once

#include <cstdint>

namespace Kest {

// The in-game character dialog of a level screen. So far only its colour
// helper, which animations share.
class IngameDialog {
public:
    // An ARGB colour word from four 0..1 floats: each channel times 255,
    // truncated toward zero and clamped to 0..255.
    static uint32_t MakeColor(float r, float g, float b, float a)
    {
        return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
    }

private:
    static uint32_t Channel(float value)
    {
        const float scaled = value * 255.0f;
        // Compared before converting: a float out of int range must not reach the cast.
        if (!(scaled > 0.0f))
            return 0;
        if (scaled >= 255.0f)
            return 255;
        return static_cast<uint32_t>(scaled);
    }
};

}
