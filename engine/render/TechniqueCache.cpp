#include "engine/render/TechniqueCache.h"

#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/TechniqueDescription.h"

namespace Kest {

TechniqueCache::TechniqueCache(RenderTechniqueFactory* factory)
    : m_factory(factory)
{
}

TechniqueCache::~TechniqueCache() = default;

RenderTechnique* TechniqueCache::GetTextureTechnique(uint32_t blendState)
{
    return Find(blendState, [&] {
        TechniqueDescription description;
        description.blend = blendState;
        return m_factory->CreateTextureTechnique(description);
    });
}

RenderTechnique* TechniqueCache::GetOverlayTechnique(uint32_t blendState, uint32_t drawMode)
{
    return Find(OverlayKey(blendState, drawMode), [&] {
        TechniqueDescription description;
        description.blend = blendState;
        description.kind = drawMode;
        return m_factory->CreateOverlayTechnique(description);
    });
}

template <typename Create>
RenderTechnique* TechniqueCache::Find(uint32_t key, Create create)
{
    auto found = m_techniques.find(key);
    if (found == m_techniques.end())
        found = m_techniques.emplace(key, m_factory ? create() : nullptr).first;
    return found->second.get();
}

size_t TechniqueCache::KeyHash::operator()(uint32_t key) const
{
    uint32_t hash = 0x811C9DC5u;
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (key >> shift) & 0xFFu;
        hash *= 16777619u;
    }
    return hash;
}

}
