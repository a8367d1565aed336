#pragma once

namespace Kest {

class Canvas;
class ParticleTrailTarget;
class ResourceCollector;

// The running state of one emitter of a particle effect drawable: its
// particles or trail points, timers and flags, textures and geometry.
class IParticleEmitterInstance {
public:
    virtual ~IParticleEmitterInstance() = default;

    virtual bool IsFinished() const = 0;
    virtual bool UsesWorldSpace() const = 0;
    virtual void Update(float dt) = 0;
    virtual void Draw(Canvas& canvas, float alpha, float x, float y) = 0;
    // Both change the shared description, so every drawable of the effect follows.
    virtual void SetOffset(float x, float y) = 0;
    virtual void SetLifetime(float seconds) = 0;
    virtual void StopEmitting() = 0;
    virtual void ResumeEmitting() = 0;
    // A one-shot emitter fires again on its next update.
    virtual void Restart() = 0;
    virtual void SetTarget(ParticleTrailTarget* target) = 0;
    virtual void CollectTextures(ResourceCollector& set) const = 0;
};

}
