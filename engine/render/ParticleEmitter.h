#pragma once

#include "engine/render/ParticleEmitterBase.h"

namespace Kest {

// The emitter that sprays textured, rotating, fading sprites (element
// "emitter_v2"): the shared settings plus the emission area, the flight
// direction and speed, and the forces.
class ParticleEmitter final : public ParticleEmitterBase {
public:
    void InitParticle(Particle& particle) const override;
    bool UpdateParticle(Particle& particle, float dt) const override;
    std::unique_ptr<IParticleEmitterInstance> CreateInstance() override;
    void LoadTextures(const StringT<char>& group) override;

    bool ellipticalShape { false };
    bool outlineEmitter { false };
    float emitterWidth { 0.0f };
    float emitterHeight { 0.0f };
    float direction { 0.0f }; // degrees; 0 along +x, 90 along +y
    float directionScatter { 0.0f };
    float speed { 0.0f };
    float speedScatter { 0.0f };
    float windDirection { 0.0f };
    float windForce { 0.0f };
    float gravityForce { 0.0f };
    float velocityLimitY { 0.0f }; // 0: no limit

private:
    PointF ShapeOffset(float directionDegrees) const;
};

}
