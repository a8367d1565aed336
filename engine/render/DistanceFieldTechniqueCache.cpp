#include "engine/render/DistanceFieldTechniqueCache.h"

#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"

namespace Kest {

DistanceFieldTechniqueCache::DistanceFieldTechniqueCache(RenderTechniqueFactory* factory)
    : m_factory(factory)
{
}

DistanceFieldTechniqueCache::~DistanceFieldTechniqueCache() = default;

DistanceFieldTechniqueCache::Key DistanceFieldTechniqueCache::MakeKey(const Array<uint8_t>& layerFlags)
{
    Key key;
    key.layerCount = layerFlags.Count();
    for (int32_t i = 0; i < layerFlags.Count(); ++i) {
        if (layerFlags[i] != 0)
            key.offsetMask |= 1u << (i % 32);
    }
    return key;
}

RenderTechnique* DistanceFieldTechniqueCache::GetTechnique(const Array<uint8_t>& layerFlags)
{
    const Key key = MakeKey(layerFlags);
    auto found = m_techniques.find(key);
    if (found == m_techniques.end()) {
        std::unique_ptr<RenderTechnique> made;
        if (m_factory)
            made = m_factory->CreateDistanceFieldTechnique(layerFlags);
        found = m_techniques.emplace(key, std::move(made)).first;
    }
    return found->second.get();
}

}
