#include "engine/render/TrailEmitter.h"

#include "engine/render/TrailEmitterInstance.h"

namespace Kest {

std::unique_ptr<IParticleEmitterInstance> TrailEmitter::CreateInstance()
{
    return std::make_unique<TrailEmitterInstance>(this);
}

}
