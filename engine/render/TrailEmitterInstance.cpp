#include "engine/render/TrailEmitterInstance.h"

#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleTrailTarget.h"
#include "engine/render/TrailEmitter.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Image.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace Kest {

TrailEmitterInstance::TrailEmitterInstance(TrailEmitter* emitter)
    : m_emitter(emitter)
{
    m_vertices.SetSize(2);
    ResourceManager* manager = ResourceManager::Current();
    if (manager && !emitter->images.IsEmpty())
        m_texture = manager->GetTexture(emitter->images[0].ReplaceAll("\\", "/"), "PARTICLES", false, 0);
}

bool TrailEmitterInstance::UsesWorldSpace() const
{
    return m_emitter->UsesWorldSpace();
}

void TrailEmitterInstance::SetOffset(float x, float y)
{
    m_emitter->SetOffset(x, y);
}

void TrailEmitterInstance::SetLifetime(float seconds)
{
    m_emitter->lifetime = seconds;
}

void TrailEmitterInstance::Update(float dt)
{
    const PointF position = m_target ? m_target->GetTrailPosition() : PointF {};
    if (m_points.IsEmpty())
        m_lastPosition = position;
    if (m_target) {
        m_movement = { position.x - m_lastPosition.x, position.y - m_lastPosition.y };
        m_lastPosition = position;
    }

    if (!m_stopped) {
        m_emissionTimer -= dt;
        while (m_emissionTimer < 0.0f) {
            const float rate = m_emitter->emission + ParticleRandom() * m_emitter->emissionScatter;
            if (!(rate >= 0.0001f))
                break;
            TrailPoint point;
            InitPoint(point);
            if (!m_emitter->randomizeZOrder || m_points.IsEmpty())
                m_points.Add(point);
            else
                m_points.Insert(Rand() % m_points.Count(), point);
            m_emissionTimer += 1.0f / rate;
        }
    }

    TrailPoint* points = m_points.Data();
    const int32_t count = m_points.Count();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!UpdatePoint(points[i], dt))
            continue;
        if (kept != i)
            points[kept] = points[i];
        ++kept;
    }
    if (kept != count)
        m_points.SetSize(kept);

    for (TrailPoint& point : m_points) {
        point.leftX -= m_movement.x;
        point.leftY -= m_movement.y;
        point.rightX -= m_movement.x;
        point.rightY -= m_movement.y;
    }

    if (m_target && !m_points.IsEmpty())
        RebuildVertices();
}

void TrailEmitterInstance::InitPoint(TrailPoint& point)
{
    const TrailEmitter& emitter = *m_emitter;
    const float life = emitter.lifetime + ParticleRandom() * emitter.lifetimeScatter;
    // Too short to live: it dies on its next update.
    if (life < 0.0001f)
        return;
    point.life = life;
    point.remaining = life;
    point.width = emitter.size + ParticleRandom() * emitter.sizeScatter;
    point.widthChange = emitter.sizeChange + ParticleRandom() * emitter.sizeChangeScatter;
    point.opacity = emitter.GetOpacityAt(0.0f);
    point.color = emitter.GetColorAt(0.0f);
    if (!m_target)
        return;
    m_vertices.Add(VERTEX_XYZ_C_UV {});
    m_vertices.Add(VERTEX_XYZ_C_UV {});
    if (m_vertices.Count() < 4)
        return;
    PointF d { -m_movement.x, -m_movement.y };
    if (!(std::sqrt(d.x * d.x + d.y * d.y) > 0.0f))
        d = m_lastDirection;
    m_lastDirection = d;
    float nx = -d.y;
    float ny = d.x;
    const float length = std::sqrt(nx * nx + ny * ny);
    if (length != 0.0f) {
        nx /= length;
        ny /= length;
    }
    point.normalX = nx;
    point.normalY = ny;
    // Half the description's size, not the point's width: the ribbon starts
    // at the target's current position, the origin of the trail's space.
    const float h = emitter.size / 2.0f;
    point.leftX = nx * h;
    point.leftY = ny * h;
    point.rightX = -nx * h;
    point.rightY = -ny * h;
    if (m_indices.Count() < 6 * (m_points.Count() + 1)) {
        const auto v = static_cast<uint16_t>(m_vertices.Count());
        const uint16_t added[6] = { static_cast<uint16_t>(v - 4), static_cast<uint16_t>(v - 3),
                                    static_cast<uint16_t>(v - 1), static_cast<uint16_t>(v - 1),
                                    static_cast<uint16_t>(v - 2), static_cast<uint16_t>(v - 4) };
        for (uint16_t index : added)
            m_indices.Add(index);
    }
}

bool TrailEmitterInstance::UpdatePoint(TrailPoint& point, float dt)
{
    point.remaining -= dt;
    if (point.remaining < 0.0f) {
        const int32_t removed = std::min(2, m_vertices.Count());
        for (int32_t i = 0; i < removed; ++i)
            m_vertices.RemoveAt(0);
        return false;
    }
    const float dw = dt * point.widthChange;
    point.width += dw;
    if (point.width < 0.0f)
        point.width = 0.0f;
    const float t = (point.life - point.remaining) / point.life;
    point.color = m_emitter->GetColorAt(t);
    point.opacity = m_emitter->GetOpacityAt(t);
    const float alpha = point.opacity * 255.0f;
    point.color.a = std::fabs(alpha) < 2147483520.0f ? static_cast<uint8_t>(static_cast<int32_t>(alpha) & 0xFF) : 0;
    if (point.width > 0.001f) {
        point.leftX += point.normalX * dw / 2.0f;
        point.leftY += point.normalY * dw / 2.0f;
        point.rightX -= point.normalX * dw / 2.0f;
        point.rightY -= point.normalY * dw / 2.0f;
    }
    return true;
}

void TrailEmitterInstance::RebuildVertices()
{
    const int32_t count = m_points.Count();
    m_vertices.SetSize(2 * count + 2);
    const float w = m_texture ? static_cast<float>(m_texture->GetWidth()) : 0.0f;
    const float h = m_texture ? static_cast<float>(m_texture->GetHeight()) : 0.0f;
    const TrailPoint& newest = m_points[count - 1];
    const float step = w / static_cast<float>(count + 1);
    const float hw = newest.width / 2.0f;
    VERTEX_XYZ_C_UV* out = m_vertices.Data();
    out[0] = { newest.normalX * hw, newest.normalY * hw, 0.0f, newest.color, 0.0f, 0.0f };
    out[1] = { -newest.normalX * hw, -newest.normalY * hw, 0.0f, newest.color, 0.0f, h };
    float u = step;
    int32_t v = 2;
    for (int32_t i = count - 1; i >= 0; --i) {
        const TrailPoint& point = m_points[i];
        out[v++] = { point.leftX + m_movement.x, point.leftY + m_movement.y, 0.0f, point.color, u, 0.0f };
        out[v++] = { point.rightX + m_movement.x, point.rightY + m_movement.y, 0.0f, point.color, u, h };
        u = std::min(u + step, w);
    }
}

void TrailEmitterInstance::Draw(Canvas& canvas, float, float, float)
{
    // The description's blend mode is not applied to trails.
    if (m_points.IsEmpty() || m_vertices.Count() <= 3)
        return;
    const int32_t wanted = 6 * m_points.Count();
    if (m_indices.Count() > wanted)
        m_indices.SetSize(wanted);
    canvas.DrawBitmapMesh(m_texture, m_indices.Data(), m_indices.Count(), m_vertices.Data(), m_vertices.Count());
}

void TrailEmitterInstance::CollectTextures(ResourceCollector& set) const
{
    if (m_texture)
        set.Add(Image::FromBitmap(m_texture));
}

}
