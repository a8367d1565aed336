#include "engine/render/ParticleEmitter.h"

#include "engine/render/Particle.h"
#include "engine/render/ParticleEmitterInstance.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

constexpr float Pi = 3.1415927f;
// Outline emitters convert with this rougher constant; effect files were tuned
// with it, so it stays.
constexpr float OutlinePi = 3.14f;

float Sign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}

}

void ParticleEmitter::InitParticle(Particle& particle) const
{
    particle.life = lifetime + ParticleRandom() * lifetimeScatter;
    if (particle.life < 0.0f)
        particle.life = 0.0f;
    particle.remaining = particle.life;
    particle.rotation = randomizeRotation ? ParticleRandom01() * 360.0f : 0.0f;
    particle.size = size + ParticleRandom() * sizeScatter;
    particle.sizeChange = sizeChange + ParticleRandom() * sizeChangeScatter;
    particle.angularVelocity = angularVelocity + ParticleRandom() * angularVelocityScatter;
    particle.opacity = GetOpacityAt(0.0f);
    particle.color = GetColorAt(0.0f);
    particle.x = emitterPosition.x + offset.x;
    particle.y = emitterPosition.y + offset.y;

    float dir = direction;
    if (directionScatter != 0.0f)
        dir += ParticleRandom() * directionScatter;
    float spd = speed;
    if (speedScatter != 0.0f)
        spd += ParticleRandom() * speedScatter;

    if (emitterWidth != 0.0f || emitterHeight != 0.0f) {
        const PointF shape = ShapeOffset(dir);
        particle.x += shape.x;
        particle.y += shape.y;
    }

    const float d = dir * Pi / 180.0f;
    particle.vx = spd * std::cos(d);
    particle.vy = spd * std::sin(d);
}

PointF ParticleEmitter::ShapeOffset(float dir) const
{
    const float hw = emitterWidth / 2.0f;
    const float hh = emitterHeight / 2.0f;
    if (outlineEmitter) {
        float a = std::fmod(dir + 360.0f, 360.0f);
        if (a > 180.0f)
            a -= 360.0f;
        const float r = a * OutlinePi / 180.0f;
        float ox = std::cos(r) * hw;
        float oy = std::sin(r) * hh;
        if (ellipticalShape)
            return { ox, oy };
        if ((r > -0.785f && r < 0.785f) || r > 2.355f || r < -2.355f) {
            const float c = (hw - std::fabs(ox)) * Sign(ox);
            ox += c;
            oy += std::tan(r) * c;
        } else {
            const float c = (hh - std::fabs(oy)) * Sign(oy);
            oy += c;
            ox += c / std::tan(r);
        }
        return { ox, oy };
    }
    float ox = ParticleRandom() * hw;
    float oy = ParticleRandom() * hh;
    // An ellipse with a zero axis is a line: its rejection test would divide
    // by zero and never accept a point.
    if (ellipticalShape && emitterWidth != 0.0f && emitterHeight != 0.0f) {
        for (;;) {
            const float u = ox / emitterWidth;
            const float v = oy / emitterHeight;
            if (u * u + v * v <= 0.25f)
                break;
            ox = ParticleRandom() * hw;
            oy = ParticleRandom() * hh;
        }
    }
    return { ox, oy };
}

bool ParticleEmitter::UpdateParticle(Particle& particle, float dt) const
{
    particle.remaining -= dt;
    if (particle.remaining < 0.0f)
        return false;
    particle.rotation += dt * particle.angularVelocity;
    particle.size += dt * particle.sizeChange;
    if (particle.size < 0.0f)
        particle.size = 0.0f;
    const float t = (particle.life - particle.remaining) / particle.life;
    particle.color = GetColorAt(t);
    particle.opacity = GetOpacityAt(t);
    particle.vx += wind.x * dt;
    particle.vy += wind.y * dt;
    particle.vx += gravity.x * dt;
    particle.vy += gravity.y * dt;
    if (velocityLimitY != 0.0f && std::fabs(particle.vy) > velocityLimitY)
        particle.vy = velocityLimitY * Sign(particle.vy);
    if (damping > 0.0f) {
        const float s = std::sqrt(particle.vx * particle.vx + particle.vy * particle.vy);
        if (s > 0.001f) {
            const float scale = std::max(0.0f, s - damping * dt) / s;
            particle.vx *= scale;
            particle.vy *= scale;
        } else {
            particle.vx = 0.0f;
            particle.vy = 0.0f;
        }
    }
    particle.x += particle.vx * dt;
    particle.y += particle.vy * dt;
    return true;
}

std::unique_ptr<IParticleEmitterInstance> ParticleEmitter::CreateInstance()
{
    return std::make_unique<ParticleEmitterInstance>(this);
}

void ParticleEmitter::LoadTextures(const StringT<char>& group)
{
    ResourceManager* manager = ResourceManager::Current();
    if (!manager)
        return;
    // Paths exactly as written: unlike the instances, no backslash is turned here.
    for (const StringT<char>& path : images)
        manager->GetTexture(path, group, false, 0);
}

}
