#pragma once

#include "engine/core/Array.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/IParticleEmitter.h"
#include "engine/text/StringT.h"

namespace Kest {

// The settings both emitter kinds share, with the colour and opacity curves.
// A description is a record filled by the effect file reader and read by the
// instances, so its settings are plain public fields; after loading only the
// offset and the lifetime change.
class ParticleEmitterBase : public IParticleEmitter {
public:
    enum BlendMode : int32_t { BlendNormal = 1, BlendAdditive = 2, BlendMultiply = 3 };
    enum ImageMode : int32_t { RandomImage = 0, MultiFrames = 1, Loop = 2 };

    struct ColorKey {
        float t { 0.0f };
        Color color { 255, 255, 255, 255 };
        // The colour's channels over 255, as the curve blends them; kept
        // with the key so that per-particle lookups need no division.
        float red { 1.0f };
        float green { 1.0f };
        float blue { 1.0f };

        void SetColor(Color value);
    };
    struct OpacityKey {
        float t { 0.0f };
        float opacity { 0.0f };
    };

    Color GetColorAt(float t) const override;
    float GetOpacityAt(float t) const override;
    void SetOffset(float x, float y) override { offset = { x, y }; }
    bool UsesWorldSpace() const override { return useWorldSpace; }

    StringT<char> name;
    bool oneShot { false };
    float lifetime { 0.0f };
    PointF emitterPosition;
    PointF offset;
    Array<StringT<char>> images;
    int32_t blendMode { BlendNormal };
    int32_t imageMode { MultiFrames };
    bool randomizeZOrder { false };
    bool useWorldSpace { true };
    float emission { 0.0f };
    float emissionScatter { 0.0f };
    float lifetimeScatter { 0.0f };
    float size { 0.0f };
    float sizeScatter { 0.0f };
    float sizeChange { 0.0f };
    float sizeChangeScatter { 0.0f };
    bool randomizeRotation { false };
    float angularVelocity { 0.0f };
    float angularVelocityScatter { 0.0f };
    float damping { 0.0f };
    float framesPerSecond { 0.0f };
    Array<ColorKey> colorKeys;
    Array<OpacityKey> opacityKeys;
    PointF wind;
    PointF gravity;
};

// The uniform draws of the particle formulas, one Kest::Rand call each:
// [-1, 1] and [0, 1].
float ParticleRandom();
float ParticleRandom01();

}
