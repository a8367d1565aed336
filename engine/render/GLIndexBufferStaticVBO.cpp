#include "engine/render/GLIndexBufferStaticVBO.h"

#include "engine/render/GLStateCache.h"

namespace Kest {

GLIndexBufferStaticVBO::GLIndexBufferStaticVBO(GLRenderDevice* device, int32_t indexFormat, int32_t byteSize,
                                               const void* data)
    : GLIndexBuffer(device, indexFormat, byteSize)
{
    // A zero name is not an error here: the buffer is then lost from the start
    // and every draw with it is skipped.
    GL().GenBuffers(1, &m_name);
    Cache().BindElementArrayBuffer(m_name);
    GL().BufferData(GL_ELEMENT_ARRAY_BUFFER, byteSize, data, GL_STATIC_DRAW);
}

GLIndexBufferStaticVBO::~GLIndexBufferStaticVBO()
{
    Cache().DeleteElementArrayBuffer(m_name);
}

}
