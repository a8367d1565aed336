#pragma once

#include "engine/render/GLRenderTechnique.h"

#include <memory>

namespace Kest {

// Draws a skinned model: its texture and, for the colour kinds, the diffuse
// and overlay colours. The bones are uploaded by the subclass the factory
// makes.
class GLSkinnedTechnique : public GLRenderTechnique {
public:
    GLSkinnedTechnique(RenderDevice* device, std::shared_ptr<RenderState> state, bool setsColorUniforms);
    ~GLSkinnedTechnique() override;

    // params: SkinnedParams.
    void Apply(RenderDevice* device, const void* params) override;

    bool SetsColorUniforms() const { return m_setsColorUniforms; }

private:
    std::shared_ptr<RenderState> m_state;
    bool m_setsColorUniforms { false };
};

}
