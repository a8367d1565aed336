#pragma once

#include "engine/core/Array.h"
#include "engine/core/Object.h"
#include "engine/render/Forward.h"

#include <cstdint>
#include <memory>

namespace Kest {

// Makes render techniques and render globals. Making a technique builds
// shader programs, so callers keep what it returns in technique caches. Each
// operation returns an owned object; a technique is null when it cannot be
// made. The defaults make nothing, so stand-in factories implement only what
// they are asked for.
class RenderTechniqueFactory : public Object {
    KEST_METAINFO(RenderTechniqueFactory, Object)
public:
    virtual std::unique_ptr<RenderGlobals> CreateRenderGlobals();
    virtual std::unique_ptr<RenderTechnique> CreateColorTechnique(const TechniqueDescription& description);
    virtual std::unique_ptr<RenderTechnique> CreateTextureTechnique(const TechniqueDescription& description) = 0;
    virtual std::unique_ptr<RenderTechnique> CreateOverlayTechnique(const TechniqueDescription& description) = 0;
    virtual std::unique_ptr<RenderTechnique> CreateCrossfadeTechnique(const TechniqueDescription& description);
    virtual std::unique_ptr<RenderTechnique> CreateSkinnedTechnique(const TechniqueDescription& description);
    // One flag byte per layer of a text style, in layer order: non-zero when
    // the layer is drawn with an offset.
    virtual std::unique_ptr<RenderTechnique> CreateDistanceFieldTechnique(const Array<uint8_t>& layerFlags) = 0;
};

}
