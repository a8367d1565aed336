#include "engine/render/ParticleEffect.h"

#include "engine/io/Stream.h"
#include "engine/render/IParticleEmitter.h"
#include "engine/render/ParticleEffectReader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/xml/XmlReader.h"

namespace Kest {

namespace {

// The effects in load order. Only the list's storage goes at exit; the
// effects themselves are deleted by UnloadAll.
Array<ParticleEffect*>& Registry()
{
    static Array<ParticleEffect*> registry;
    return registry;
}

}

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::AddEmitter(std::unique_ptr<IParticleEmitter> emitter)
{
    m_emitters.push_back(std::move(emitter));
}

ParticleEffect* ParticleEffect::Register(std::unique_ptr<ParticleEffect> effect)
{
    ParticleEffect* registered = effect.release();
    Registry().Add(registered);
    return registered;
}

const Array<ParticleEffect*>& ParticleEffect::GetRegistry()
{
    return Registry();
}

void ParticleEffect::LoadFile(const StringT<char>& file)
{
    ResourceManager* manager = ResourceManager::Current();
    if (!manager)
        return;
    std::unique_ptr<Stream> stream = manager->OpenFile(file);
    if (!stream)
        return;
    XmlReader reader(*stream);
    ParticleEffectReader::Read(reader, file);
}

bool ParticleEffect::IsFromFile(const StringT<char>& file) const
{
    if (m_file == file)
        return true;
    return m_file == "fx/" + file + ".xml";
}

ParticleEffect* ParticleEffect::Find(const StringT<char>& name)
{
    for (ParticleEffect* effect : Registry()) {
        if (effect->m_name == name)
            return effect;
    }
    return nullptr;
}

ParticleEffect* ParticleEffect::FindByFile(const StringT<char>& file)
{
    for (ParticleEffect* effect : Registry()) {
        if (effect->IsFromFile(file))
            return effect;
    }
    return nullptr;
}

ParticleEffect* ParticleEffect::FindInFile(const StringT<char>& file, const StringT<char>& name)
{
    for (ParticleEffect* effect : Registry()) {
        if (effect->m_name == name && effect->IsFromFile(file))
            return effect;
    }
    return nullptr;
}

void ParticleEffect::ForEachEmitter(const StringT<char>& name, const StringT<char>& group)
{
    for (ParticleEffect* effect : Registry()) {
        if (effect->m_name == name)
            effect->LoadTextures(group);
    }
}

void ParticleEffect::LoadTextures(const StringT<char>& group)
{
    for (const auto& emitter : m_emitters)
        emitter->LoadTextures(group);
}

void ParticleEffect::UnloadAll()
{
    Array<ParticleEffect*>& registry = Registry();
    for (ParticleEffect* effect : registry)
        delete effect;
    registry.Clear();
}

}
