#pragma once

#include "engine/render/RenderDeviceResource.h"

#include <cstdint>

namespace Kest {

// Vertices for the draws of the render device; see IndexBuffer for the two
// kinds of buffers.
class VertexBuffer : public RenderDeviceResource {
public:
    virtual int32_t GetSize() const = 0;
    virtual bool IsStatic() const = 0;
    virtual bool IsLocked() const = 0;
    virtual void* Lock(bool keepContents) = 0;
    virtual void Unlock() = 0;
    // Room for a later hint about the range in use; the GL buffers ignore it.
    virtual void SetUsageHint(int32_t first, int32_t count) = 0;
};

}
