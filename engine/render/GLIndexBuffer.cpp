#include "engine/render/GLIndexBuffer.h"

#include "engine/render/GLRenderDevice.h"
#include "engine/render/RenderEnums.h"

namespace Kest {

GLIndexBuffer::GLIndexBuffer(GLRenderDevice* device, int32_t indexFormat, int32_t byteSize)
    : GLResource(device)
    , m_indexFormat(indexFormat)
    , m_byteSize(byteSize)
{
}

RenderDevice* GLIndexBuffer::GetDevice() const
{
    return m_device;
}

int32_t GLIndexBuffer::GetIndexCount() const
{
    switch (m_indexFormat) {
    case IndexFormat::Bits8:
        return m_byteSize;
    case IndexFormat::Bits16:
        return m_byteSize / 2;
    case IndexFormat::Bits32:
        return m_byteSize / 4;
    default:
        return 0;
    }
}

}
