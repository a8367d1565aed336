#pragma once

#include "engine/render/GLRenderTechnique.h"

#include <memory>

namespace Kest {

// The technique of data-defined water effects: a render state made from the
// effect file, up to three textures and the animation vector.
class GLWaterTechnique : public GLRenderTechnique {
public:
    GLWaterTechnique(RenderDevice* device, std::shared_ptr<RenderState> state);
    ~GLWaterTechnique() override;

    // params: WaterParams. "u_scale_tex0" ends with the size of the last
    // texture bound.
    void Apply(RenderDevice* device, const void* params) override;

    RenderState* GetRenderState() const { return m_state.get(); }

private:
    std::shared_ptr<RenderState> m_state;
};

}
