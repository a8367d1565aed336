#pragma once

#include "engine/render/GLRenderTechnique.h"

namespace Kest {

// A texture combined with an overlay colour by one of seven operations
// (the description's kind): tint, add, multiply and grey-scale variants.
class GLOverlayTechnique : public GLRenderTechnique {
public:
    // Null for kinds outside 1 to 7 (they have no programs) and when a render
    // state cannot be made.
    static std::unique_ptr<GLOverlayTechnique> Create(RenderDevice* device, const GLTechniqueProgramLibrary& library,
                                                      const TechniqueDescription& description);

    GLOverlayTechnique(RenderDevice* device, const TechniqueDescription& description);
    ~GLOverlayTechnique() override;

    // params: OverlayParams.
    void Apply(RenderDevice* device, const void* params) override;

private:
    std::shared_ptr<RenderState> m_state;
    std::shared_ptr<RenderState> m_maskedState;
};

}
