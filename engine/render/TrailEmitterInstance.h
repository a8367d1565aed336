#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/render/IParticleEmitterInstance.h"
#include "engine/render/Particle.h"
#include "engine/render/VertexFormats.h"

#include <cstdint>

namespace Kest {

class Bitmap;
class TrailEmitter;

// The running state of a trail: its points (oldest first), the ribbon's
// vertices and indices, kept between frames and only rewritten, and the
// target it follows.
class TrailEmitterInstance : public IParticleEmitterInstance {
public:
    // Requests the description's first image in the group "PARTICLES".
    explicit TrailEmitterInstance(TrailEmitter* emitter);

    bool IsFinished() const override { return m_stopped && m_points.IsEmpty(); }
    bool UsesWorldSpace() const override;
    void Update(float dt) override;
    void Draw(Canvas& canvas, float alpha, float x, float y) override;
    void SetOffset(float x, float y) override;
    void SetLifetime(float seconds) override;
    void StopEmitting() override { m_stopped = true; }
    void ResumeEmitting() override { m_stopped = false; }
    void Restart() override {}
    void SetTarget(ParticleTrailTarget* target) override { m_target = target; }
    void CollectTextures(ResourceCollector& set) const override;

    // False once the point is dead; then it takes two vertices off the front.
    bool UpdatePoint(TrailPoint& point, float dt);

    const Array<TrailPoint>& GetPoints() const { return m_points; }
    const Array<uint16_t>& GetIndices() const { return m_indices; }
    const Array<VERTEX_XYZ_C_UV>& GetVertices() const { return m_vertices; }
    Bitmap* GetTexture() const { return m_texture; }

private:
    void InitPoint(TrailPoint& point);
    void RebuildVertices();

    TrailEmitter* m_emitter { nullptr };
    Array<TrailPoint> m_points;
    Array<uint16_t> m_indices;
    Array<VERTEX_XYZ_C_UV> m_vertices;
    bool m_stopped { false };
    float m_emissionTimer { 0.0f };
    Bitmap* m_texture { nullptr };
    ParticleTrailTarget* m_target { nullptr };
    PointF m_lastPosition;
    PointF m_movement;
    PointF m_lastDirection;
};

}
