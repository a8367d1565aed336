#pragma once

#include "engine/render/Forward.h"
#include "engine/render/VertexFormats.h"

#include <cstdint>
#include <memory>

namespace Kest {

// Collects quads (images, texture rectangles, glyphs, filled rectangles) and
// draws each run of them with one indexed draw call. The batch writes the two
// triangles of every quad itself; callers write four vertices per quad in the
// corner order top-left, bottom-left, bottom-right, top-right.
class QuadBatch {
public:
    QuadBatch(RenderDevice* device, int32_t quadCapacity);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Makes the buffers that are still missing; nothing when already begun.
    void Begin();
    void End();
    void Flush();

    // Ends the batch and starts the next run at slot 0, as a new batch would.
    void Rewind();

    // Room for 4 x count vertices. Null (nothing written) when count is not
    // in 1..capacity, when not begun or when the buffers cannot be had.
    VERTEX_XYZ_C_UV* AddQuads(int32_t count);
    // AddQuads(1), inline while the run is open and has room: the canvas
    // adds its quads one at a time.
    VERTEX_XYZ_C_UV* AddQuad()
    {
        if (!m_open || m_position >= m_quadCapacity)
            return AddQuads(1);
        const auto b = static_cast<uint16_t>(4 * (m_position - m_runStart));
        uint16_t* indices = m_indexPointer + 6 * m_position;
        indices[0] = b;
        indices[1] = static_cast<uint16_t>(b + 1);
        indices[2] = static_cast<uint16_t>(b + 2);
        indices[3] = static_cast<uint16_t>(b + 2);
        indices[4] = static_cast<uint16_t>(b + 3);
        indices[5] = b;
        return m_vertexPointer + 4 * m_position++;
    }

    bool IsBegun() const { return m_begun; }
    bool IsOpen() const { return m_open; }
    int32_t GetQuadCapacity() const { return m_quadCapacity; }
    int32_t GetPosition() const { return m_position; }

private:
    bool OpenRun();

    bool m_open { false };
    bool m_begun { false };
    int32_t m_quadCapacity { 0 };
    int32_t m_runStart { 0 };
    int32_t m_position { 0 };
    std::shared_ptr<IndexBuffer> m_indexBuffer;
    std::shared_ptr<VertexBuffer> m_vertexBuffer;
    uint16_t* m_indexPointer { nullptr };
    VERTEX_XYZ_C_UV* m_vertexPointer { nullptr };
    RenderDevice* m_device { nullptr };
};

}
