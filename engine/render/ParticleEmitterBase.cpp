#include "engine/render/ParticleEmitterBase.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Kest {

float ParticleRandom()
{
    return 2.0f * (static_cast<float>(Rand()) / static_cast<float>(RandMax)) - 1.0f;
}

float ParticleRandom01()
{
    return static_cast<float>(Rand()) / static_cast<float>(RandMax);
}

namespace {

int32_t ClampChannel(float value)
{
    // Truncated toward zero first, as the channel formula says; NaN reads as 0.
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<int32_t>(value);
}

}

void ParticleEmitterBase::ColorKey::SetColor(Color value)
{
    color = value;
    red = value.r / 255.0f;
    green = value.g / 255.0f;
    blue = value.b / 255.0f;
}

Color ParticleEmitterBase::GetColorAt(float t) const
{
    const int32_t count = colorKeys.Count();
    if (count == 0)
        return { 255, 255, 255, 255 };
    const ColorKey* keys = colorKeys.Data();
    if (count == 1 || t <= keys[0].t)
        return keys[0].color;
    // Keys are expected in ascending order; a t no key follows (the last key,
    // or a NaN age) takes the last colour.
    for (int32_t k = 0; k + 1 < count; ++k) {
        const ColorKey& next = keys[k + 1];
        if (next.t > t) {
            const ColorKey& key = keys[k];
            const float f = (t - key.t) / (next.t - key.t);
            Color color;
            color.r = static_cast<uint8_t>(ClampChannel((key.red + (next.red - key.red) * f) * 255.0f));
            color.g = static_cast<uint8_t>(ClampChannel((key.green + (next.green - key.green) * f) * 255.0f));
            color.b = static_cast<uint8_t>(ClampChannel((key.blue + (next.blue - key.blue) * f) * 255.0f));
            color.a = 255;
            return color;
        }
    }
    return keys[count - 1].color;
}

float ParticleEmitterBase::GetOpacityAt(float t) const
{
    const int32_t count = opacityKeys.Count();
    if (count == 0)
        return 1.0f;
    if (count == 1 || t <= opacityKeys[0].t)
        return opacityKeys[0].opacity;
    for (int32_t k = 0; k + 1 < count; ++k) {
        const OpacityKey& next = opacityKeys[k + 1];
        if (next.t > t) {
            const OpacityKey& key = opacityKeys[k];
            const float f = (t - key.t) / (next.t - key.t);
            return (1.0f - f) * key.opacity + f * next.opacity;
        }
    }
    return opacityKeys[count - 1].opacity;
}

}
