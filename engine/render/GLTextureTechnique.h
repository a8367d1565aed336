#pragma once

#include "engine/render/GLRenderTechnique.h"

namespace Kest {

// The vertex colour times a texture; a texture resource with an alpha-mask
// texture takes its alpha from the mask's red channel.
class GLTextureTechnique : public GLRenderTechnique {
public:
    // Null unless both render states (single texture, masked) can be made.
    static std::unique_ptr<GLTextureTechnique> Create(RenderDevice* device, const GLTechniqueProgramLibrary& library,
                                                      const TechniqueDescription& description);

    GLTextureTechnique(RenderDevice* device, const TechniqueDescription& description);
    ~GLTextureTechnique() override;

    // params: TextureParams.
    void Apply(RenderDevice* device, const void* params) override;

private:
    std::shared_ptr<RenderState> m_state;
    std::shared_ptr<RenderState> m_maskedState;
};

}
