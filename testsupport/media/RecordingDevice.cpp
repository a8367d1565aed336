#include "testsupport/media/RecordingDevice.h"

#include "engine/render/IndexBuffer.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"
#include "engine/render/VertexBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Kest::Testing {

namespace {

class MemoryIndexBuffer : public IndexBuffer {
public:
    MemoryIndexBuffer(RenderDevice* device, int32_t size) : m_device(device), m_bytes(static_cast<size_t>(size)) {}
    RenderDevice* GetDevice() const override { return m_device; }
    bool IsLost() const override { return false; }
    int32_t GetIndexType() const override { return 1; }
    int32_t GetIndexCount() const override { return static_cast<int32_t>(m_bytes.size() / 2); }
    int32_t GetSize() const override { return static_cast<int32_t>(m_bytes.size()); }
    bool IsStatic() const override { return false; }
    bool IsLocked() const override { return m_locked; }
    void* Lock(bool) override
    {
        m_locked = true;
        return m_bytes.data();
    }
    void Unlock() override { m_locked = false; }
    void SetUsageHint(int32_t, int32_t) override {}
    const uint8_t* Data() const { return m_bytes.data(); }

private:
    RenderDevice* m_device;
    std::vector<uint8_t> m_bytes;
    bool m_locked { false };
};

// The bits of z in a vertex slot that nothing wrote since the last draw: a
// quiet NaN no caller writes, so written vertices can be counted.
constexpr uint32_t UnwrittenZ = 0x7FC0DEADu;

// The canvas's batches: 196608 bytes of quads (24-byte vertices), 49152 of
// lines and triangles (24), 2048 of crossfades (32).
int32_t StrideOf(int32_t bufferSize)
{
    return bufferSize == 2048 ? 32 : 24;
}

class MemoryVertexBuffer : public VertexBuffer {
public:
    MemoryVertexBuffer(RecordingDevice* device, int32_t size)
        : m_device(device)
        , m_bytes(static_cast<size_t>(size))
        , m_stride(StrideOf(size))
    {
        MarkUnwritten(0, size / m_stride);
    }
    RenderDevice* GetDevice() const override { return m_device; }
    bool IsLost() const override { return false; }
    int32_t GetSize() const override { return static_cast<int32_t>(m_bytes.size()); }
    bool IsStatic() const override { return false; }
    bool IsLocked() const override { return m_locked; }
    void* Lock(bool) override
    {
        m_locked = true;
        m_device->NoteLock(this);
        return m_bytes.data();
    }
    void Unlock() override
    {
        m_locked = false;
        m_device->NoteUnlock(this);
    }
    void SetUsageHint(int32_t, int32_t) override {}
    const uint8_t* Data() const { return m_bytes.data(); }
    int32_t Stride() const { return m_stride; }
    int32_t VertexCapacity() const { return static_cast<int32_t>(m_bytes.size()) / m_stride; }

    bool IsWritten(int32_t vertex) const
    {
        uint32_t z = 0;
        std::memcpy(&z, m_bytes.data() + static_cast<size_t>(vertex) * m_stride + 8, sizeof z);
        return z != UnwrittenZ;
    }
    void MarkUnwritten(int32_t first, int32_t end)
    {
        first = std::max(first, 0);
        end = std::min(end, VertexCapacity());
        for (int32_t vertex = first; vertex < end; ++vertex)
            std::memcpy(m_bytes.data() + static_cast<size_t>(vertex) * m_stride + 8, &UnwrittenZ, sizeof UnwrittenZ);
        if (end > first) {
            m_nextRun = end < VertexCapacity() ? end : 0;
            m_scannedEnd = m_nextRun;
        }
    }
    // How far from NextRun the written vertices are known to reach: writes
    // only append until the next draw, so a count goes on from here.
    int32_t& ScannedEnd() const { return m_scannedEnd; }
    // The batch wrapped to the start of the buffer.
    void Restart() const
    {
        m_nextRun = 0;
        m_scannedEnd = 0;
    }
    // Where the batch writing into this buffer continues: after the last
    // drawn range, or from the start once it wrapped.
    int32_t NextRun() const { return m_nextRun; }

private:
    RecordingDevice* m_device;
    std::vector<uint8_t> m_bytes;
    int32_t m_stride { 24 };
    // Counting state only; kept mutable so the pending count stays a query.
    mutable int32_t m_nextRun { 0 };
    mutable int32_t m_scannedEnd { 0 };
    bool m_locked { false };
};

class RecordingTechnique : public RenderTechnique {
public:
    RecordingTechnique(std::string kind, const TechniqueDescription& description)
        : m_kind(std::move(kind))
        , m_description(description)
    {
    }

    void Apply(RenderDevice* device, const void* params) override
    {
        char text[160];
        RecordingDevice::AppliedTechnique applied;
        applied.kind = m_kind;
        applied.blend = m_description.blend;
        if (m_kind == "texture" && params) {
            applied.texture = static_cast<const TextureParams*>(params)->texture;
        } else if (m_kind == "overlay" && params) {
            const auto* p = static_cast<const OverlayParams*>(params);
            applied.texture = p->texture;
            applied.drawMode = m_description.kind;
            applied.modeColor = Color(p->color[0], p->color[1], p->color[2], p->color[3]);
        } else if (m_kind == "crossfade" && params) {
            const auto* p = static_cast<const CrossfadeParams*>(params);
            applied.texture = p->textureA;
            applied.second = p->textureB;
            applied.crossfadeFactor = p->blendingFactor;
            applied.crossfadeMode = p->mode;
        }
        if (m_kind == "texture" && params) {
            std::snprintf(text, sizeof text, "texture %x tex=%p", m_description.blend,
                          static_cast<const void*>(static_cast<const TextureParams*>(params)->texture));
        } else if (m_kind == "overlay" && params) {
            const auto* p = static_cast<const OverlayParams*>(params);
            std::snprintf(text, sizeof text, "overlay %x/%u tex=%p color=%d,%d,%d,%d", m_description.blend,
                          m_description.kind, static_cast<const void*>(p->texture), p->color[0], p->color[1],
                          p->color[2], p->color[3]);
        } else if (m_kind == "crossfade" && params) {
            const auto* p = static_cast<const CrossfadeParams*>(params);
            std::snprintf(text, sizeof text, "crossfade %x f=%.3f m=%d", m_description.blend, p->blendingFactor,
                          p->mode);
        } else {
            std::snprintf(text, sizeof text, "%s %x", m_kind.c_str(), m_description.blend);
        }
        auto* recording = static_cast<RecordingDevice*>(device);
        recording->technique = text;
        recording->applied = std::move(applied);
    }

private:
    std::string m_kind;
    TechniqueDescription m_description;
};

}

VERTEX_XYZ_C_UV RecordingDevice::DrawCall::Vertex(int32_t i) const
{
    VERTEX_XYZ_C_UV v;
    std::memcpy(&v, vertexBytes.data() + static_cast<size_t>(i) * stride, sizeof v);
    return v;
}

VERTEX_XYZ_C_UV2 RecordingDevice::DrawCall::Vertex2(int32_t i) const
{
    VERTEX_XYZ_C_UV2 v;
    std::memcpy(&v, vertexBytes.data() + static_cast<size_t>(i) * stride, sizeof v);
    return v;
}

RecordingDevice::RecordingDevice() = default;
RecordingDevice::~RecordingDevice() = default;

std::shared_ptr<IndexBuffer> RecordingDevice::CreateIndexBuffer(int32_t, int32_t byteSize, const void*,
                                                                StringT<char>*)
{
    ++buffersCreated;
    return std::make_shared<MemoryIndexBuffer>(this, byteSize);
}

std::shared_ptr<VertexBuffer> RecordingDevice::CreateVertexBuffer(int32_t byteSize, const void*, StringT<char>*)
{
    ++buffersCreated;
    return std::make_shared<MemoryVertexBuffer>(this, byteSize);
}

void RecordingDevice::SetIndexBuffer(IndexBuffer* buffer)
{
    m_indexBuffer = buffer;
    m_clientIndices = nullptr;
}

void RecordingDevice::SetVertexBuffer(VertexBuffer* buffer)
{
    m_vertexBuffer = buffer;
    m_clientVertices = nullptr;
}

void RecordingDevice::SetIndexData(int32_t, const void* indices, int32_t byteLength)
{
    m_indexBuffer = nullptr;
    m_clientIndices = indices;
    m_clientIndexBytes = byteLength;
}

void RecordingDevice::SetVertexData(const void* vertices, int32_t byteLength)
{
    m_vertexBuffer = nullptr;
    m_clientVertices = vertices;
    m_clientVertexBytes = byteLength;
}

void RecordingDevice::Draw(int32_t kind, int32_t firstVertex, int32_t vertexCount)
{
    DrawCall call;
    call.kind = kind;
    call.first = firstVertex;
    call.count = vertexCount;
    if (m_vertexBuffer) {
        // A buffer another device made (a model's) is recorded without its vertices.
        const auto* buffer = dynamic_cast<MemoryVertexBuffer*>(m_vertexBuffer);
        Record(call, buffer ? buffer->Data() : nullptr, buffer ? buffer->GetSize() : 0, nullptr);
    } else {
        Record(call, static_cast<const uint8_t*>(m_clientVertices), m_clientVertexBytes, nullptr);
    }
}

void RecordingDevice::DrawIndexed(int32_t kind, int32_t firstIndex, int32_t indexCount, int32_t baseVertex)
{
    DrawCall call;
    call.kind = kind;
    call.indexed = true;
    call.first = firstIndex;
    call.count = indexCount;
    call.baseVertex = baseVertex;
    const auto* indexBuffer = dynamic_cast<MemoryIndexBuffer*>(m_indexBuffer);
    const uint16_t* indices = m_indexBuffer
        ? (indexBuffer ? reinterpret_cast<const uint16_t*>(indexBuffer->Data()) : nullptr)
        : static_cast<const uint16_t*>(m_clientIndices);
    if (m_vertexBuffer) {
        const auto* buffer = dynamic_cast<MemoryVertexBuffer*>(m_vertexBuffer);
        Record(call, buffer ? buffer->Data() : nullptr, buffer ? buffer->GetSize() : 0, buffer ? indices : nullptr);
    } else {
        Record(call, static_cast<const uint8_t*>(m_clientVertices), m_clientVertexBytes, indices);
    }
}

void RecordingDevice::Record(DrawCall call, const uint8_t* vertices, int32_t vertexBytes, const uint16_t* indices)
{
    auto* buffer = dynamic_cast<MemoryVertexBuffer*>(m_vertexBuffer);
    call.stride = buffer ? buffer->Stride() : (m_vertexBuffer ? 0 : clientStride);
    call.scissor = scissor;
    call.technique = technique;
    call.applied = applied;
    call.buffer = m_vertexBuffer;
    int32_t lowest = -1;
    int32_t highest = -1;
    if (call.count > 0) {
        call.vertexBytes.reserve(static_cast<size_t>(call.count) * static_cast<size_t>(call.stride));
        if (indices)
            call.indices.reserve(static_cast<size_t>(call.count));
    }
    auto copyVertex = [&](int32_t index) {
        if (lowest < 0 || index < lowest)
            lowest = index;
        highest = std::max(highest, index);
        const size_t offset = static_cast<size_t>(index) * call.stride;
        if (vertices && offset + call.stride <= static_cast<size_t>(vertexBytes)) {
            const size_t at = call.vertexBytes.size();
            call.vertexBytes.resize(at + static_cast<size_t>(call.stride));
            std::memcpy(call.vertexBytes.data() + at, vertices + offset, static_cast<size_t>(call.stride));
        }
    };
    for (int32_t i = 0; i < call.count; ++i) {
        if (indices) {
            const uint16_t index = indices[call.first + i];
            call.indices.push_back(index);
            copyVertex(index + call.baseVertex);
        } else {
            copyVertex(call.first + i);
        }
    }
    call.firstVertexIndex = indices ? call.baseVertex : call.first;
    // What was drawn counts as unwritten again, so the next run's vertices
    // can be told from these.
    if (buffer && highest >= 0)
        buffer->MarkUnwritten(std::min(lowest, call.firstVertexIndex), highest + 1);
    if (onDraw)
        onDraw(call);
    if (keepDraws)
        draws.push_back(std::move(call));
}

void RecordingDevice::NoteUnlock(VertexBuffer* buffer)
{
    if (m_openVertexBuffer == buffer)
        m_openVertexBuffer = nullptr;
}

RecordingDevice::Pending RecordingDevice::GetPendingVertices() const
{
    Pending pending;
    const auto* buffer = dynamic_cast<const MemoryVertexBuffer*>(m_openVertexBuffer);
    if (!buffer)
        return pending;
    pending.buffer = buffer;
    if (buffer->NextRun() != 0 && !buffer->IsWritten(buffer->NextRun()) && buffer->IsWritten(0))
        buffer->Restart();
    const int32_t start = buffer->NextRun();
    int32_t& end = buffer->ScannedEnd();
    end = std::max(end, start);
    while (end < buffer->VertexCapacity() && buffer->IsWritten(end))
        ++end;
    pending.firstVertex = start;
    pending.count = end - start;
    return pending;
}

std::unique_ptr<RenderGlobals> RecordingFactory::CreateRenderGlobals()
{
    auto made = std::make_unique<Globals>();
    globals = made.get();
    return made;
}

std::unique_ptr<RenderTechnique> RecordingFactory::CreateColorTechnique(const TechniqueDescription& description)
{
    ++techniquesMade;
    return std::make_unique<RecordingTechnique>("color", description);
}

std::unique_ptr<RenderTechnique> RecordingFactory::CreateTextureTechnique(const TechniqueDescription& description)
{
    ++techniquesMade;
    return std::make_unique<RecordingTechnique>("texture", description);
}

std::unique_ptr<RenderTechnique> RecordingFactory::CreateOverlayTechnique(const TechniqueDescription& description)
{
    ++techniquesMade;
    return std::make_unique<RecordingTechnique>("overlay", description);
}

std::unique_ptr<RenderTechnique> RecordingFactory::CreateCrossfadeTechnique(const TechniqueDescription& description)
{
    ++techniquesMade;
    return std::make_unique<RecordingTechnique>("crossfade", description);
}

}
