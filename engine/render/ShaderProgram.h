#pragma once

#include "engine/render/RenderDeviceResource.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Shader;

// A linked program; it keeps its two shaders for its whole life.
class ShaderProgram : public RenderDeviceResource {
public:
    virtual std::shared_ptr<Shader> GetFragmentShader() const = 0;
    virtual std::shared_ptr<Shader> GetVertexShader() const = 0;
    // True when the program has an active uniform of that name hash
    // (HashUniformName).
    virtual bool HasUniform(uint32_t nameHash) const = 0;
};

}
