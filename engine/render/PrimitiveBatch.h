#pragma once

#include "engine/render/Forward.h"

#include <cstdint>
#include <memory>

namespace Kest {

// Collects lines or triangles of one vertex format into a dynamic vertex
// buffer (and, for indexed geometry, a dynamic index buffer) and draws each
// run of same-kind geometry with one draw call. The batch knows nothing of
// textures, techniques or clipping: its owner binds those first and flushes
// whenever they change.
//
// Runs append behind each other; only a buffer that would overflow starts
// again at its beginning, so memory already handed to the device for an
// earlier draw of this frame is not overwritten sooner than necessary.
class PrimitiveBatch {
public:
    PrimitiveBatch(RenderDevice* device, int32_t indexCapacity, int32_t vertexCapacity, int32_t vertexStride);
    virtual ~PrimitiveBatch();
    PrimitiveBatch(const PrimitiveBatch&) = delete;
    PrimitiveBatch& operator=(const PrimitiveBatch&) = delete;

    // Makes the buffers that are still missing; nothing when already begun.
    void Begin();
    // Flushes, then the batch takes no more geometry until the next Begin.
    void End();
    // Draws the open run, if any.
    void Flush();

    // Ends the batch and starts the next run at the buffers' beginning, as a
    // new batch would.
    void Rewind();

    // Room for vertexCount vertices of the batch's format; the indices, when
    // indexed, number the vertices of this call from 0. Null (nothing
    // written) when not begun, when a buffer is missing or cannot be locked,
    // or when the request is larger than the whole batch.
    void* Add(int32_t kind, bool indexed, const uint16_t* indices, int32_t indexCount, int32_t vertexCount);

    bool IsBegun() const { return m_begun; }
    int32_t GetIndexCapacity() const { return m_indexCapacity; }
    int32_t GetVertexCapacity() const { return m_vertexCapacity; }
    int32_t GetVertexStride() const { return m_vertexStride; }
    int32_t GetIndexPosition() const { return m_indexPosition; }
    int32_t GetVertexPosition() const { return m_vertexPosition; }
    // -1 while no run is open.
    int32_t GetCurrentKind() const { return m_currentKind; }

private:
    bool OpenRun(bool indexed);
    void CloseRun();

    std::shared_ptr<IndexBuffer> m_indexBuffer;
    std::shared_ptr<VertexBuffer> m_vertexBuffer;
    int32_t m_indexCapacity { 0 };
    int32_t m_vertexCapacity { 0 };
    int32_t m_vertexStride { 0 };
    bool m_begun { false };
    int32_t m_currentKind { -1 };
    bool m_currentIndexed { false };
    int32_t m_runStartIndex { 0 };
    int32_t m_runStartVertex { 0 };
    int32_t m_indexPosition { 0 };
    int32_t m_vertexPosition { 0 };
    uint16_t* m_indexPointer { nullptr };
    uint8_t* m_vertexPointer { nullptr };
    RenderDevice* m_device { nullptr };
};

}
