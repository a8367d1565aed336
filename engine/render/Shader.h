#pragma once

#include "engine/render/RenderDeviceResource.h"

#include <cstdint>

namespace Kest {

// A compiled vertex or fragment shader.
class Shader : public RenderDeviceResource {
public:
    virtual int32_t GetKind() const = 0; // ShaderKind
};

}
