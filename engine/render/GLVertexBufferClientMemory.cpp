#include "engine/render/GLVertexBufferClientMemory.h"

#include <new>

namespace Kest {

GLVertexBufferClientMemory::GLVertexBufferClientMemory(GLRenderDevice* device, int32_t byteSize)
    : GLVertexBuffer(device, byteSize)
    , m_block(new (std::nothrow) uint8_t[static_cast<size_t>(byteSize)])
{
}

GLVertexBufferClientMemory::~GLVertexBufferClientMemory() = default;

void* GLVertexBufferClientMemory::Lock(bool keepContents)
{
    m_locked = m_block.get();
    return m_locked;
}

}
