#include "engine/render/tests/RecordingDevice.h"

#include "engine/render/IndexBuffer.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"
#include "engine/render/VertexBuffer.h"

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

class MemoryVertexBuffer : public VertexBuffer {
public:
    MemoryVertexBuffer(RenderDevice* device, int32_t size) : m_device(device), m_bytes(static_cast<size_t>(size)) {}
    RenderDevice* GetDevice() const override { return m_device; }
    bool IsLost() const override { return false; }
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

// The canvas's batches: 196608 bytes of quads (24-byte vertices), 49152 of
// lines and triangles (24), 2048 of crossfades (32).
int32_t StrideOf(int32_t bufferSize)
{
    return bufferSize == 2048 ? 32 : 24;
}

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
        static_cast<RecordingDevice*>(device)->technique = text;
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
        const auto* buffer = static_cast<MemoryVertexBuffer*>(m_vertexBuffer);
        Record(call, buffer->Data(), buffer->GetSize(), nullptr);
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
    const uint16_t* indices = m_indexBuffer ? reinterpret_cast<const uint16_t*>(
                                                  static_cast<MemoryIndexBuffer*>(m_indexBuffer)->Data())
                                            : static_cast<const uint16_t*>(m_clientIndices);
    if (m_vertexBuffer) {
        const auto* buffer = static_cast<MemoryVertexBuffer*>(m_vertexBuffer);
        Record(call, buffer->Data(), buffer->GetSize(), indices);
    } else {
        Record(call, static_cast<const uint8_t*>(m_clientVertices), m_clientVertexBytes, indices);
    }
}

void RecordingDevice::Record(DrawCall call, const uint8_t* vertices, int32_t vertexBytes, const uint16_t* indices)
{
    call.stride = m_vertexBuffer ? StrideOf(vertexBytes) : clientStride;
    call.scissor = scissor;
    call.technique = technique;
    auto copyVertex = [&](int32_t index) {
        const size_t offset = static_cast<size_t>(index) * call.stride;
        if (vertices && offset + call.stride <= static_cast<size_t>(vertexBytes))
            call.vertexBytes.insert(call.vertexBytes.end(), vertices + offset, vertices + offset + call.stride);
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
    draws.push_back(std::move(call));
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
