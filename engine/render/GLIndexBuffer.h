#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/IndexBuffer.h"

#include <GLES2/gl2.h>

namespace Kest {

// An index buffer of the GL device: either a GL buffer object or a block of
// client memory handed to glDrawElements at draw time.
class GLIndexBuffer : public GLResource, public IndexBuffer {
public:
    GLIndexBuffer(GLRenderDevice* device, int32_t indexFormat, int32_t byteSize);

    RenderDevice* GetDevice() const override;
    int32_t GetIndexType() const override { return m_indexFormat; }
    int32_t GetIndexCount() const override;
    int32_t GetSize() const override { return m_byteSize; }
    void SetUsageHint(int32_t first, int32_t count) override {}

    // The GL buffer name, or 0 for client memory.
    virtual GLuint GetBufferObject() const = 0;
    // The client memory block, or null for a buffer object.
    virtual void* GetClientData() const = 0;

protected:
    int32_t m_indexFormat { 0 };
    int32_t m_byteSize { 0 };
};

}
