#pragma once

#include <cstdint>

namespace Kest {

// An ARGB colour word from four 0..1 floats: each channel times 255,
// truncated toward zero and clamped to 0..255. Animation and script data
// carry colours as such floats while widgets store the packed word.
inline uint32_t ArgbChannel(float value)
{
    const float scaled = value * 255.0f;
    // Compared before converting: a float out of int range must not reach the cast.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<uint32_t>(scaled);
}

inline uint32_t MakeArgbColor(float r, float g, float b, float a)
{
    return (ArgbChannel(a) << 24) | (ArgbChannel(r) << 16) | (ArgbChannel(g) << 8) | ArgbChannel(b);
}

}
