#include "engine/resources/ResourceBaseRegistry.h"

#include "engine/resources/SpriteDef.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureDef.h"

namespace Kest {

ResourceBaseRegistry& ResourceBaseRegistry::Instance()
{
    static ResourceBaseRegistry registry;
    return registry;
}

void ResourceBaseRegistry::RegisterDefaultFactories()
{
    SetFactory(SubTexture::StaticMetainfo(), [](const StringT<char>& name) -> std::unique_ptr<Object> {
        return SpriteDef::Create(name);
    });
    SetFactory(Texture::StaticMetainfo(), [](const StringT<char>& name) -> std::unique_ptr<Object> {
        return TextureDef::Create(name);
    });
    m_registered = true;
}

void ResourceBaseRegistry::SetFactory(const Metainfo* type, Factory factory)
{
    m_factories[type] = std::move(factory);
}

Object* ResourceBaseRegistry::GetDefinition(const Metainfo* type, const StringT<char>& name)
{
    auto& named = m_definitions[type];
    const auto cached = named.find(name);
    if (cached != named.end())
        return cached->second.get();
    const auto factory = m_factories.find(type);
    if (factory == m_factories.end() || !factory->second)
        return nullptr;
    std::unique_ptr<Object> definition = factory->second(name);
    if (!definition)
        return nullptr;
    Object* kept = definition.get();
    named.emplace(name, std::move(definition));
    return kept;
}

void ResourceBaseRegistry::Clear()
{
    m_registered = false;
    m_definitions.clear();
}

}
