#include "engine/render/PrimitiveBatch.h"

#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/VertexBuffer.h"

#include <cstring>

namespace Kest {

namespace {

bool IsListKind(int32_t kind)
{
    return kind == PrimitiveKind::Lines || kind == PrimitiveKind::Triangles;
}

}

PrimitiveBatch::PrimitiveBatch(RenderDevice* device, int32_t indexCapacity, int32_t vertexCapacity,
                               int32_t vertexStride)
    : m_indexCapacity(indexCapacity)
    , m_vertexCapacity(vertexCapacity)
    , m_vertexStride(vertexStride)
    , m_device(device)
{
}

PrimitiveBatch::~PrimitiveBatch()
{
    CloseRun();
}

void PrimitiveBatch::Begin()
{
    if (m_begun)
        return;
    if (m_device) {
        if (!m_indexBuffer)
            m_indexBuffer = m_device->CreateIndexBuffer(IndexFormat::Bits16, m_indexCapacity * 2, nullptr, nullptr);
        if (!m_vertexBuffer)
            m_vertexBuffer = m_device->CreateVertexBuffer(m_vertexCapacity * m_vertexStride, nullptr, nullptr);
    }
    m_begun = true;
}

void PrimitiveBatch::End()
{
    if (!m_begun)
        return;
    Flush();
    m_begun = false;
}

void PrimitiveBatch::Rewind()
{
    End();
    m_indexPosition = 0;
    m_vertexPosition = 0;
}

void* PrimitiveBatch::Add(int32_t kind, bool indexed, const uint16_t* indices, int32_t indexCount,
                          int32_t vertexCount)
{
    if (!m_begun || !m_vertexBuffer || (indexed && !m_indexBuffer))
        return nullptr;
    if (indexCount < 0 || vertexCount < 0 || (indexed && indexCount > 0 && !indices))
        return nullptr;
    const int32_t usedIndices = indexed ? indexCount : 0;
    // A request that could never fit would write past the buffers.
    if (usedIndices > m_indexCapacity || vertexCount > m_vertexCapacity)
        return nullptr;

    const bool indexOverflow = m_indexPosition + usedIndices > m_indexCapacity;
    const bool vertexOverflow = m_vertexPosition + vertexCount > m_vertexCapacity;
    if (kind != m_currentKind || indexed != m_currentIndexed || !IsListKind(kind) || indexOverflow || vertexOverflow)
        Flush();
    if (indexOverflow)
        m_indexPosition = 0;
    if (vertexOverflow)
        m_vertexPosition = 0;

    if (m_currentKind == -1) {
        if (!OpenRun(indexed))
            return nullptr;
        m_currentKind = kind;
        m_currentIndexed = indexed;
    }
    if (indexed && usedIndices > 0) {
        const int32_t shift = m_vertexPosition - m_runStartVertex;
        uint16_t* out = m_indexPointer + m_indexPosition;
        for (int32_t i = 0; i < usedIndices; ++i)
            out[i] = static_cast<uint16_t>(indices[i] + shift);
        m_indexPosition += usedIndices;
    }
    void* vertices = m_vertexPointer + static_cast<size_t>(m_vertexPosition) * m_vertexStride;
    m_vertexPosition += vertexCount;
    return vertices;
}

void PrimitiveBatch::Flush()
{
    if (m_currentKind == -1)
        return;
    const int32_t kind = m_currentKind;
    m_vertexBuffer->Unlock();
    m_vertexPointer = nullptr;
    if (m_device)
        m_device->SetVertexBuffer(m_vertexBuffer.get());
    if (m_currentIndexed) {
        m_indexBuffer->Unlock();
        m_indexPointer = nullptr;
        if (m_device) {
            m_device->SetIndexBuffer(m_indexBuffer.get());
            if (IsListKind(kind))
                m_device->DrawIndexed(kind, m_runStartIndex, m_indexPosition - m_runStartIndex, m_runStartVertex);
        }
    } else if (m_device && IsListKind(kind)) {
        m_device->Draw(kind, m_runStartVertex, m_vertexPosition - m_runStartVertex);
    }
    m_currentKind = -1;
}

bool PrimitiveBatch::OpenRun(bool indexed)
{
    if (indexed) {
        m_runStartIndex = m_indexPosition;
        m_indexPointer = static_cast<uint16_t*>(m_indexBuffer->Lock(m_indexPosition != 0));
        if (!m_indexPointer) {
            m_indexBuffer->Unlock();
            return false;
        }
    }
    m_runStartVertex = m_vertexPosition;
    m_vertexPointer = static_cast<uint8_t*>(m_vertexBuffer->Lock(m_vertexPosition != 0));
    if (!m_vertexPointer) {
        m_vertexBuffer->Unlock();
        if (indexed) {
            m_indexBuffer->Unlock();
            m_indexPointer = nullptr;
        }
        return false;
    }
    return true;
}

void PrimitiveBatch::CloseRun()
{
    // Leaves the buffers unlocked without drawing: they are going away.
    if (m_currentKind == -1)
        return;
    if (m_vertexBuffer)
        m_vertexBuffer->Unlock();
    if (m_currentIndexed && m_indexBuffer)
        m_indexBuffer->Unlock();
    m_currentKind = -1;
}

}
