#pragma once

#include "engine/render/RenderDeviceResource.h"

#include <cstdint>

namespace Kest {

// Indices for RenderDevice::DrawIndexed. A static buffer is filled once when
// it is made; a client-memory buffer is written between Lock and Unlock.
class IndexBuffer : public RenderDeviceResource {
public:
    virtual int32_t GetIndexType() const = 0; // IndexFormat
    // Byte size for 8-bit indices, size / 2 for 16-bit, size / 4 for 32-bit.
    virtual int32_t GetIndexCount() const = 0;
    virtual int32_t GetSize() const = 0;
    virtual bool IsStatic() const = 0;
    virtual bool IsLocked() const = 0;
    // Write pointer to the start of the data, or null when it cannot be
    // written. The contents are always kept, whatever the flag says.
    virtual void* Lock(bool keepContents) = 0;
    virtual void Unlock() = 0;
    // Room for a later hint about the range in use; the GL buffers ignore it.
    virtual void SetUsageHint(int32_t first, int32_t count) = 0;
};

}
