#include "engine/render/GLVertexBufferStaticVBO.h"

#include "engine/render/GLStateCache.h"

namespace Kest {

GLVertexBufferStaticVBO::GLVertexBufferStaticVBO(GLRenderDevice* device, int32_t byteSize, const void* data)
    : GLVertexBuffer(device, byteSize)
{
    // A zero name makes the buffer lost from the start (see the index buffer).
    GL().GenBuffers(1, &m_name);
    Cache().BindArrayBuffer(m_name);
    GL().BufferData(GL_ARRAY_BUFFER, byteSize, data, GL_STATIC_DRAW);
}

GLVertexBufferStaticVBO::~GLVertexBufferStaticVBO()
{
    // The cache also forgets attribute pointers into this buffer, so a later
    // buffer that GL gives the same name gets its pointers sent again.
    Cache().DeleteArrayBuffer(m_name);
}

}
