#pragma once

#include "engine/render/GLRenderTechnique.h"

namespace Kest {

// Plain vertex colours, no texture.
class GLColorTechnique : public GLRenderTechnique {
public:
    // Null when the render state cannot be made.
    static std::unique_ptr<GLColorTechnique> Create(RenderDevice* device, const GLTechniqueProgramLibrary& library,
                                                    const TechniqueDescription& description);

    GLColorTechnique(RenderDevice* device, const TechniqueDescription& description);
    ~GLColorTechnique() override;

    // params are not read.
    void Apply(RenderDevice* device, const void* params) override;

private:
    std::shared_ptr<RenderState> m_state;
};

}
