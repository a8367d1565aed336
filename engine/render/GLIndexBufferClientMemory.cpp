#include "engine/render/GLIndexBufferClientMemory.h"

#include <new>

namespace Kest {

GLIndexBufferClientMemory::GLIndexBufferClientMemory(GLRenderDevice* device, int32_t indexFormat, int32_t byteSize)
    : GLIndexBuffer(device, indexFormat, byteSize)
    , m_block(new (std::nothrow) uint8_t[static_cast<size_t>(byteSize)])
{
}

GLIndexBufferClientMemory::~GLIndexBufferClientMemory() = default;

void* GLIndexBufferClientMemory::Lock(bool keepContents)
{
    m_locked = m_block.get();
    return m_locked;
}

}
