#pragma once

#include "engine/render/ParticleEmitterBase.h"

namespace Kest {

// The emitter whose particles are the points of a ribbon drawn behind a moving
// target (element "trailEmitter"). Its instance births and ages the points
// from the shared settings; the description itself does nothing with them.
class TrailEmitter final : public ParticleEmitterBase {
public:
    void InitParticle(Particle&) const override {}
    bool UpdateParticle(Particle&, float) const override { return false; }
    std::unique_ptr<IParticleEmitterInstance> CreateInstance() override;
    void LoadTextures(const StringT<char>&) override {}
};

}
