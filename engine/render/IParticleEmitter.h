#pragma once

#include "engine/core/Color.h"
#include "engine/text/StringT.h"

#include <memory>

namespace Kest {

class IParticleEmitterInstance;
struct Particle;

// An emitter description of a particle effect: loaded once, shared by every
// running copy of the effect. It gives a new particle its starting state and
// advances one particle; everything that changes while an effect plays lives
// in the instance it creates.
class IParticleEmitter {
public:
    virtual ~IParticleEmitter() = default;

    virtual void InitParticle(Particle& particle) const = 0;
    // False once the particle is dead.
    virtual bool UpdateParticle(Particle& particle, float dt) const = 0;
    // t is the particle's age divided by its life.
    virtual Color GetColorAt(float t) const = 0;
    virtual float GetOpacityAt(float t) const = 0;
    // The run-time offset of the emission point; it lives in the shared
    // description, so every drawable of the effect sees it.
    virtual void SetOffset(float x, float y) = 0;
    virtual std::unique_ptr<IParticleEmitterInstance> CreateInstance() = 0;
    // Asks the resource manager for every image of the emitter in the group.
    virtual void LoadTextures(const StringT<char>& group) = 0;
    virtual bool UsesWorldSpace() const = 0;
};

}
