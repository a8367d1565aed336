#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/render/IParticleEmitterInstance.h"
#include "engine/render/Particle.h"

namespace Kest {

class Bitmap;
class ParticleEmitter;

// The running state of a particle emitter: its live particles (by value, in
// draw order), the emission timer, the one-shot and stop flags and one frame
// per image of the description.
class ParticleEmitterInstance : public IParticleEmitterInstance {
public:
    struct Frame {
        Bitmap* image { nullptr }; // null when the image did not load
        PointF texels[4];
    };

    // Requests every image of the description in the group "PARTICLES".
    explicit ParticleEmitterInstance(ParticleEmitter* emitter);

    bool IsFinished() const override;
    bool UsesWorldSpace() const override;
    void Update(float dt) override;
    void Draw(Canvas& canvas, float alpha, float x, float y) override;
    void SetOffset(float x, float y) override;
    void SetLifetime(float seconds) override;
    void StopEmitting() override { m_stopped = true; }
    void ResumeEmitting() override { m_stopped = false; }
    void Restart() override { m_fired = false; }
    void SetTarget(ParticleTrailTarget*) override {}
    void CollectTextures(ResourceCollector& set) const override;

    const Array<Particle>& GetParticles() const { return m_particles; }
    const Array<Frame>& GetFrames() const { return m_frames; }
    bool IsFired() const { return m_fired; }
    bool IsStopped() const { return m_stopped; }
    float GetEmissionTimer() const { return m_emissionTimer; }
    float GetQuadHalfHeight() const { return m_quadHalfHeight; }

private:
    void EmitBurst();
    void EmitContinuously(float dt);
    // Inserts at the index, moving the later particles up by one.
    void InsertAt(int32_t index, const Particle& particle);
    // The frame a particle shows, or null when it shows none.
    const Frame* FrameOf(const Particle& particle) const;

    ParticleEmitter* m_emitter { nullptr };
    Array<Particle> m_particles;
    bool m_fired { false };
    float m_emissionTimer { 0.0f };
    Canvas* m_canvas { nullptr };
    Array<Frame> m_frames;
    float m_inverseFrameCount { 1.0f };
    float m_quadHalfWidth { 0.5f };
    float m_quadHalfHeight { 0.5f };
    bool m_stopped { false };
};

}
