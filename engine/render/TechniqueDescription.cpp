#include "engine/render/TechniqueDescription.h"

#include "engine/render/StandardVertexLayouts.h"

namespace Kest {

RenderStateDescription TechniqueDescription::ToRenderStateDescription() const
{
    RenderStateDescription state;
    state.blend = blend;
    state.depthTest = depthTest != 0;
    state.depthFunction = depthTest != 0 ? CompareFunction::LessEqual : CompareFunction::Always;
    state.depthWrite = depthWrite != 0;
    state.cullMode = static_cast<int32_t>(cullMode);
    state.stencilTest = false;
    state.stencilReadMask = 255;
    state.stencilWriteMask = 255;
    state.attributes = StandardVertexLayouts::Standard();
    return state;
}

}
