#pragma once

#include "engine/render/Forward.h"

namespace Kest {

// Base of every object a render device hands out. The device compares
// GetDevice with itself to ignore resources of another device.
class RenderDeviceResource {
public:
    virtual ~RenderDeviceResource() = default;

    virtual RenderDevice* GetDevice() const = 0;
    // True when the GL object the resource needs is missing.
    virtual bool IsLost() const = 0;
};

}
