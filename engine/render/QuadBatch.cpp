#include "engine/render/QuadBatch.h"

#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/VertexBuffer.h"

namespace Kest {

QuadBatch::QuadBatch(RenderDevice* device, int32_t quadCapacity)
    : m_quadCapacity(quadCapacity)
    , m_device(device)
{
}

QuadBatch::~QuadBatch()
{
    if (m_open) {
        m_vertexBuffer->Unlock();
        m_indexBuffer->Unlock();
    }
}

void QuadBatch::Begin()
{
    if (m_begun)
        return;
    if (m_device) {
        if (!m_indexBuffer)
            m_indexBuffer = m_device->CreateIndexBuffer(IndexFormat::Bits16, m_quadCapacity * 6 * 2, nullptr, nullptr);
        if (!m_vertexBuffer) {
            m_vertexBuffer = m_device->CreateVertexBuffer(m_quadCapacity * 4 * static_cast<int32_t>(sizeof(VERTEX_XYZ_C_UV)),
                                                          nullptr, nullptr);
        }
    }
    m_begun = true;
}

void QuadBatch::End()
{
    if (!m_begun)
        return;
    Flush();
    m_begun = false;
}

void QuadBatch::Rewind()
{
    End();
    m_position = 0;
    m_runStart = 0;
}

VERTEX_XYZ_C_UV* QuadBatch::AddQuads(int32_t count)
{
    if (count <= 0 || count > m_quadCapacity || !m_begun || !m_indexBuffer || !m_vertexBuffer)
        return nullptr;
    if (m_position + count > m_quadCapacity) {
        Flush();
        m_position = 0;
    }
    if (!m_open && !OpenRun())
        return nullptr;
    uint16_t* indices = m_indexPointer + 6 * m_position;
    for (int32_t quad = m_position; quad < m_position + count; ++quad) {
        const auto b = static_cast<uint16_t>(4 * (quad - m_runStart));
        indices[0] = b;
        indices[1] = static_cast<uint16_t>(b + 1);
        indices[2] = static_cast<uint16_t>(b + 2);
        indices[3] = static_cast<uint16_t>(b + 2);
        indices[4] = static_cast<uint16_t>(b + 3);
        indices[5] = b;
        indices += 6;
    }
    VERTEX_XYZ_C_UV* vertices = m_vertexPointer + 4 * m_position;
    m_position += count;
    return vertices;
}

void QuadBatch::Flush()
{
    if (!m_open)
        return;
    m_indexBuffer->Unlock();
    m_vertexBuffer->Unlock();
    m_indexPointer = nullptr;
    m_vertexPointer = nullptr;
    m_open = false;
    if (!m_device)
        return;
    m_device->SetVertexBuffer(m_vertexBuffer.get());
    m_device->SetIndexBuffer(m_indexBuffer.get());
    m_device->DrawIndexed(PrimitiveKind::Triangles, 6 * m_runStart, 6 * (m_position - m_runStart), 4 * m_runStart);
}

bool QuadBatch::OpenRun()
{
    m_runStart = m_position;
    m_indexPointer = static_cast<uint16_t*>(m_indexBuffer->Lock(m_position != 0));
    m_vertexPointer = static_cast<VERTEX_XYZ_C_UV*>(m_vertexBuffer->Lock(m_runStart != 0));
    if (!m_indexPointer || !m_vertexPointer) {
        m_indexBuffer->Unlock();
        m_vertexBuffer->Unlock();
        m_indexPointer = nullptr;
        m_vertexPointer = nullptr;
        return false;
    }
    m_open = true;
    return true;
}

}
