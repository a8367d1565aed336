#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/VertexBuffer.h"

#include <GLES2/gl2.h>

namespace Kest {

// A vertex buffer of the GL device: either a GL buffer object or a block of
// client memory handed to glVertexAttribPointer at draw time.
class GLVertexBuffer : public GLResource, public VertexBuffer {
public:
    GLVertexBuffer(GLRenderDevice* device, int32_t byteSize);

    RenderDevice* GetDevice() const override;
    int32_t GetSize() const override { return m_byteSize; }
    void SetUsageHint(int32_t first, int32_t count) override {}

    // The GL buffer name, or 0 for client memory.
    virtual GLuint GetBufferObject() const = 0;
    // The client memory block, or null for a buffer object.
    virtual void* GetClientData() const = 0;

protected:
    int32_t m_byteSize { 0 };
};

}
