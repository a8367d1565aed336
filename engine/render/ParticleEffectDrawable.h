#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <vector>

namespace Kest {

class Canvas;
class IParticleEmitterInstance;
class ParticleEffect;
class ParticleTrailTarget;
class ResourceCollector;

// One running copy of a particle effect: an instance per emitter
// description, updated once a frame by its holder and drawn through the
// canvas. It must not outlive the effect it was built on.
class ParticleEffectDrawable {
public:
    explicit ParticleEffectDrawable(ParticleEffect* effect);
    virtual ~ParticleEffectDrawable();
    ParticleEffectDrawable(const ParticleEffectDrawable&) = delete;
    ParticleEffectDrawable& operator=(const ParticleEffectDrawable&) = delete;

    static std::unique_ptr<ParticleEffectDrawable> Create(ParticleEffect* effect);

    // Nothing while paused; finished instances are skipped. Clears the alive
    // flag once every instance is finished.
    void Update(float dt);
    // Draws every unfinished instance at (x, y); a paused drawable still draws
    // its frozen particles. The second argument is not read.
    bool Draw(Canvas& canvas, const float* unused, float x, float y);

    // These reach every instance, finished or not.
    void StopEmitting();
    void ResumeEmitting();
    void Restart();
    void SetTarget(ParticleTrailTarget* target);
    // Unfinished instances only; the offset is shared by every drawable of the effect.
    void SetOffset(float x, float y);
    // Sets the lifetime of every emitter description of the effect.
    void SetLifetime(float seconds);
    // Clamped to 0..1; multiplies every particle's opacity.
    void SetAlpha(float alpha);
    void CollectTextures(ResourceCollector& set) const;

    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    // True until every instance has finished.
    bool IsAlive() const { return m_alive; }
    bool UsesWorldSpace() const { return m_usesWorldSpace; }
    ParticleEffect* GetEffect() const { return m_effect; }
    PointF GetOffset() const { return m_offset; }
    float GetAlpha() const { return m_alpha; }
    const std::vector<std::unique_ptr<IParticleEmitterInstance>>& GetInstances() const { return m_instances; }

private:
    std::vector<std::unique_ptr<IParticleEmitterInstance>> m_instances;
    bool m_usesWorldSpace { false };
    PointF m_offset;
    bool m_paused { false };
    bool m_alive { true };
    ParticleEffect* m_effect { nullptr };
    float m_alpha { 1.0f };
};

}
