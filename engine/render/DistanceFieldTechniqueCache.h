#pragma once

#include "engine/core/Array.h"
#include "engine/core/Object.h"
#include "engine/render/Forward.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Kest {

// The distance-field text techniques, one per text-style shape: how many
// layers the style has and which of them are drawn with an offset. An engine
// service; text renderers find it by its type record and keep the techniques
// it returns without owning them.
class DistanceFieldTechniqueCache : public Object {
    KEST_METAINFO(DistanceFieldTechniqueCache, Object)
public:
    explicit DistanceFieldTechniqueCache(RenderTechniqueFactory* factory);
    ~DistanceFieldTechniqueCache() override;

    DistanceFieldTechniqueCache(const DistanceFieldTechniqueCache&) = delete;
    DistanceFieldTechniqueCache& operator=(const DistanceFieldTechniqueCache&) = delete;

    // layerFlags: one byte per layer, non-zero for an offset layer. A null
    // result (the technique could not be made) is remembered too.
    RenderTechnique* GetTechnique(const Array<uint8_t>& layerFlags);

    struct Key {
        int32_t layerCount { 0 };
        uint32_t offsetMask { 0 }; // bit (i mod 32) set for every offset layer i
        auto operator<=>(const Key&) const = default;
    };
    static Key MakeKey(const Array<uint8_t>& layerFlags);

private:
    RenderTechniqueFactory* m_factory { nullptr };
    std::map<Key, std::unique_ptr<RenderTechnique>> m_techniques;
};

}
