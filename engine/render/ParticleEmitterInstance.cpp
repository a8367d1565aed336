#include "engine/render/ParticleEmitterInstance.h"

#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderServices.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Image.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/ResourceManager.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace Kest {

namespace {

constexpr const char* ParticlesGroup = "PARTICLES";

int32_t ToCount(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int32_t>(value);
}

}

ParticleEmitterInstance::ParticleEmitterInstance(ParticleEmitter* emitter)
    : m_emitter(emitter)
{
    ResourceManager* manager = ResourceManager::Current();
    for (const StringT<char>& written : emitter->images) {
        const StringT<char> path = written.ReplaceAll("\\", "/");
        Frame frame;
        frame.image = manager ? manager->GetTexture(path, ParticlesGroup, false, 0) : nullptr;
        if (frame.image) {
            const auto w = static_cast<float>(frame.image->GetWidth());
            const auto h = static_cast<float>(frame.image->GetHeight());
            frame.texels[1] = { 0.0f, h };
            frame.texels[2] = { w, h };
            frame.texels[3] = { w, 0.0f };
            if (w != 0.0f)
                m_quadHalfHeight = 0.5f * h / w;
        }
        m_frames.Add(frame);
    }
    if (!m_frames.IsEmpty())
        m_inverseFrameCount = 1.0f / static_cast<float>(m_frames.Count());
}

bool ParticleEmitterInstance::IsFinished() const
{
    if (!m_particles.IsEmpty())
        return false;
    return (m_emitter->oneShot && m_fired) || m_stopped;
}

bool ParticleEmitterInstance::UsesWorldSpace() const
{
    return m_emitter->UsesWorldSpace();
}

void ParticleEmitterInstance::SetOffset(float x, float y)
{
    m_emitter->SetOffset(x, y);
}

void ParticleEmitterInstance::SetLifetime(float seconds)
{
    m_emitter->lifetime = seconds;
}

void ParticleEmitterInstance::Update(float dt)
{
    if (m_emitter->oneShot)
        EmitBurst();
    else if (!m_stopped)
        EmitContinuously(dt);

    // One stable pass instead of removing each dead particle on its own: the
    // survivors keep their order and the list is moved once.
    Particle* particles = m_particles.Data();
    const int32_t count = m_particles.Count();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!m_emitter->UpdateParticle(particles[i], dt))
            continue;
        if (kept != i)
            particles[kept] = particles[i];
        ++kept;
    }
    if (kept != count)
        m_particles.SetSize(kept);
}

void ParticleEmitterInstance::EmitBurst()
{
    if (m_fired)
        return;
    const ParticleEmitter& emitter = *m_emitter;
    int32_t n = ToCount(std::roundf(emitter.emission + ParticleRandom() * emitter.emissionScatter));
    if (n <= 0 && (emitter.emission > 0.0f || emitter.emissionScatter > 0.0f))
        n = 1;
    if (n > 0) {
        m_particles.Reserve(m_particles.Count() + n);
        for (int32_t i = 0; i < n; ++i) {
            Particle particle;
            emitter.InitParticle(particle);
            m_particles.Add(particle);
        }
    }
    m_fired = true;
}

void ParticleEmitterInstance::EmitContinuously(float dt)
{
    const ParticleEmitter& emitter = *m_emitter;
    m_emissionTimer -= dt;
    while (m_emissionTimer < 0.0f) {
        const float rate = emitter.emission + ParticleRandom() * emitter.emissionScatter;
        // Too slow to emit: the timer stays negative and the next update tries again.
        if (!(rate >= 0.0001f))
            break;
        Particle particle;
        emitter.InitParticle(particle);
        if (!emitter.randomizeZOrder || m_particles.IsEmpty())
            m_particles.Add(particle);
        else
            InsertAt(Rand() % m_particles.Count(), particle);
        m_emissionTimer += 1.0f / rate;
    }
}

void ParticleEmitterInstance::InsertAt(int32_t index, const Particle& particle)
{
    // Particles are plain records: the later ones move up in one block.
    m_particles.Add(particle);
    Particle* particles = m_particles.Data();
    const int32_t later = m_particles.Count() - 1 - index;
    std::memmove(particles + index + 1, particles + index, static_cast<size_t>(later) * sizeof(Particle));
    particles[index] = particle;
}

const ParticleEmitterInstance::Frame* ParticleEmitterInstance::FrameOf(const Particle& particle) const
{
    const int32_t count = m_frames.Count();
    if (count == 0)
        return nullptr;
    if (m_emitter->imageMode == ParticleEmitterBase::RandomImage)
        return &m_frames[0];
    // MultiFrames, and Loop, which the format accepts and which plays the frames the same way.
    const float age = particle.life - particle.remaining;
    const float fps = m_emitter->framesPerSecond;
    if (fps != 0.0f) {
        const float frame = fps * age;
        if (!(std::fabs(frame) < 2147483520.0f))
            return nullptr;
        // The conversion truncates toward zero; the wrap keeps the remainder's
        // sign, so a negative frame rate selects nothing.
        const int32_t index = static_cast<int32_t>(frame);
        if (index >= 0 && index < count)
            return &m_frames[index];
        // index modulo count, as the C remainder gives it (the dividend's
        // sign), through the kept reciprocal: a division per particle costs
        // more than all the rest of choosing its frame.
        const int32_t magnitude = index < 0 ? -index : index;
        int32_t remainder = magnitude - static_cast<int32_t>(static_cast<float>(magnitude) * m_inverseFrameCount) * count;
        if (remainder < 0)
            remainder += count;
        else if (remainder >= count)
            remainder -= count;
        if (index < 0 && remainder != 0)
            return nullptr;
        return &m_frames[remainder];
    }
    const float frame = age / particle.life * static_cast<float>(count);
    // Also refuses the NaN of a particle without life.
    if (!(frame >= 0.0f && frame < static_cast<float>(count)))
        return nullptr;
    return &m_frames[static_cast<int32_t>(frame)];
}

void ParticleEmitterInstance::Draw(Canvas& canvas, float alpha, float x, float y)
{
    m_canvas = &canvas;
    const ParticleEmitter& emitter = *m_emitter;
    const bool blended = emitter.blendMode != ParticleEmitterBase::BlendNormal;
    if (blended) {
        canvas.PushState();
        canvas.SetBlendMode(emitter.blendMode);
    }
    for (const Particle& particle : m_particles) {
        const Frame* frame = FrameOf(particle);
        if (!frame || !frame->image)
            continue;
        const float hx = particle.size * m_quadHalfWidth;
        const float hy = particle.size * m_quadHalfHeight;
        const float cx = particle.x + x;
        const float cy = particle.y + y;
        PointF corners[4];
        if (particle.rotation == 0.0f) {
            corners[0] = { cx - hx, cy - hy };
            corners[1] = { cx - hx, cy + hy };
            corners[2] = { cx + hx, cy + hy };
            corners[3] = { cx + hx, cy - hy };
        } else {
            const float theta = particle.rotation * 0.017453292f;
            const float c = std::cos(theta);
            const float s = std::sin(theta);
            auto corner = [&](float px, float py) { return PointF { px * c - py * s + cx, px * s + py * c + cy }; };
            corners[0] = corner(-hx, -hy);
            corners[1] = corner(-hx, hy);
            corners[2] = corner(hx, hy);
            corners[3] = corner(hx, -hy);
        }
        Color color = particle.color;
        const float opacity = particle.opacity * 255.0f * alpha;
        // The low byte of the truncated value, as the quad colour always took it.
        color.a = std::fabs(opacity) < 2147483520.0f ? static_cast<uint8_t>(static_cast<int32_t>(opacity) & 0xFF) : 0;
        canvas.DrawBitmapQuad(frame->image, color, corners, frame->texels);
    }
    if (blended)
        canvas.PopState();
    if (RenderServices::DebugDisplay()) {
        const Color blue { 0, 0, 255, 255 };
        const PointF& o = emitter.offset;
        canvas.DrawLine(blue, o.x - 10.0f, o.y, o.x + 10.0f, o.y);
        canvas.DrawLine(blue, o.x, o.y - 10.0f, o.x, o.y + 10.0f);
    }
}

void ParticleEmitterInstance::CollectTextures(ResourceCollector& set) const
{
    for (const Frame& frame : m_frames) {
        if (frame.image)
            set.Add(Image::FromBitmap(frame.image));
    }
}

}
