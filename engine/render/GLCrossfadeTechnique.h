#pragma once

#include "engine/render/GLRenderTechnique.h"

namespace Kest {

// Fades between two texture resources (mix), or cuts one out with the
// other's alpha (mask). One render state per combination of mode and texture
// counts; missing combinations are null and draw nothing.
class GLCrossfadeTechnique : public GLRenderTechnique {
public:
    static constexpr int32_t StateCount = 8;

    // Made even when some of the render states cannot be.
    static std::unique_ptr<GLCrossfadeTechnique> Create(RenderDevice* device, const GLTechniqueProgramLibrary& library,
                                                        const TechniqueDescription& description);

    GLCrossfadeTechnique(RenderDevice* device, const TechniqueDescription& description);
    ~GLCrossfadeTechnique() override;

    // params: CrossfadeParams.
    void Apply(RenderDevice* device, const void* params) override;

    // The state index for a mode and the texture counts (0, 1 or 2) of A and B.
    static int32_t StateIndex(int32_t mode, int32_t texturesOfA, int32_t texturesOfB);
    RenderState* GetState(int32_t index) const;

private:
    std::shared_ptr<RenderState> m_states[StateCount];
};

}
