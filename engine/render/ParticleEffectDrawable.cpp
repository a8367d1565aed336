#include "engine/render/ParticleEffectDrawable.h"

#include "engine/render/IParticleEmitter.h"
#include "engine/render/IParticleEmitterInstance.h"
#include "engine/render/ParticleEffect.h"

#include <algorithm>

namespace Kest {

ParticleEffectDrawable::ParticleEffectDrawable(ParticleEffect* effect)
    : m_effect(effect)
{
    if (!effect)
        return;
    m_instances.reserve(effect->GetEmitters().size());
    for (const auto& emitter : effect->GetEmitters()) {
        m_instances.push_back(emitter->CreateInstance());
        if (m_instances.back()->UsesWorldSpace())
            m_usesWorldSpace = true;
    }
}

ParticleEffectDrawable::~ParticleEffectDrawable() = default;

std::unique_ptr<ParticleEffectDrawable> ParticleEffectDrawable::Create(ParticleEffect* effect)
{
    return std::make_unique<ParticleEffectDrawable>(effect);
}

void ParticleEffectDrawable::Update(float dt)
{
    if (m_paused)
        return;
    bool anyRunning = false;
    for (const auto& instance : m_instances) {
        if (instance->IsFinished())
            continue;
        instance->Update(dt);
        if (!instance->IsFinished())
            anyRunning = true;
    }
    // Holders remove themselves once this clears. A restart or a resumed
    // emission makes instances run again, so the flag follows them back.
    m_alive = anyRunning;
}

bool ParticleEffectDrawable::Draw(Canvas& canvas, const float*, float x, float y)
{
    for (const auto& instance : m_instances) {
        if (!instance->IsFinished())
            instance->Draw(canvas, m_alpha, x, y);
    }
    return true;
}

void ParticleEffectDrawable::StopEmitting()
{
    for (const auto& instance : m_instances)
        instance->StopEmitting();
}

void ParticleEffectDrawable::ResumeEmitting()
{
    for (const auto& instance : m_instances)
        instance->ResumeEmitting();
}

void ParticleEffectDrawable::Restart()
{
    for (const auto& instance : m_instances)
        instance->Restart();
}

void ParticleEffectDrawable::SetTarget(ParticleTrailTarget* target)
{
    for (const auto& instance : m_instances)
        instance->SetTarget(target);
}

void ParticleEffectDrawable::SetOffset(float x, float y)
{
    for (const auto& instance : m_instances) {
        if (!instance->IsFinished())
            instance->SetOffset(x, y);
    }
    m_offset = { x, y };
}

void ParticleEffectDrawable::SetLifetime(float seconds)
{
    for (const auto& instance : m_instances)
        instance->SetLifetime(seconds);
}

void ParticleEffectDrawable::SetAlpha(float alpha)
{
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void ParticleEffectDrawable::CollectTextures(ResourceCollector& set) const
{
    for (const auto& instance : m_instances)
        instance->CollectTextures(set);
}

}
