#pragma once

#include "engine/render/RenderEnums.h"
#include "engine/render/VertexAttribute.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class ShaderProgram;

// The stencil test of one face: operations (StencilOperation codes) and the
// compare function (CompareFunction code).
struct StencilFaceDescription {
    int32_t stencilFail { StencilOperation::Keep };
    int32_t depthFail { StencilOperation::Keep };
    int32_t pass { StencilOperation::Keep };
    int32_t function { CompareFunction::Always };
};

// What RenderDevice::CreateRenderState builds a render state from. The stencil
// reference is not part of it: every application of a state takes the
// device's current reference.
struct RenderStateDescription {
    uint32_t blend { 0 }; // blend word (RenderEnums.h); 0 = blending off
    bool depthTest { false };
    int32_t depthFunction { CompareFunction::LessEqual };
    bool depthWrite { false };
    int32_t cullMode { CullMode::None };
    bool stencilTest { false }; // without it the stencil fields are not used
    StencilFaceDescription front;
    StencilFaceDescription back;
    uint32_t stencilReadMask { 0xFF };
    uint32_t stencilWriteMask { 0xFF };
    std::shared_ptr<ShaderProgram> program; // required
    std::vector<VertexAttribute> attributes; // at least one
};

}
