#include "engine/render/GLVertexBuffer.h"

#include "engine/render/GLRenderDevice.h"

namespace Kest {

GLVertexBuffer::GLVertexBuffer(GLRenderDevice* device, int32_t byteSize)
    : GLResource(device)
    , m_byteSize(byteSize)
{
}

RenderDevice* GLVertexBuffer::GetDevice() const
{
    return m_device;
}

}
