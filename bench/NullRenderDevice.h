// A render device and technique factory that draw nothing: batches fill
// plain memory, so a benchmark measures the drawing context's own work.
#pragma once

#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/VertexBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest::Bench {

template <class Base>
class MemoryBuffer : public Base {
public:
    MemoryBuffer(RenderDevice* device, int32_t size) : m_device(device), m_bytes(static_cast<size_t>(size)) {}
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

protected:
    RenderDevice* m_device;
    std::vector<uint8_t> m_bytes;
    bool m_locked { false };
};

class MemoryIndexBuffer : public MemoryBuffer<IndexBuffer> {
public:
    using MemoryBuffer::MemoryBuffer;
    int32_t GetIndexType() const override { return 1; }
    int32_t GetIndexCount() const override { return GetSize() / 2; }
};

class NullDevice : public RenderDevice {
public:
    std::shared_ptr<IndexBuffer> CreateIndexBuffer(int32_t, int32_t byteSize, const void*, StringT<char>*) override
    {
        return std::make_shared<MemoryIndexBuffer>(this, byteSize);
    }
    std::shared_ptr<VertexBuffer> CreateVertexBuffer(int32_t byteSize, const void*, StringT<char>*) override
    {
        return std::make_shared<MemoryBuffer<VertexBuffer>>(this, byteSize);
    }
    void DrawIndexed(int32_t, int32_t, int32_t indexCount, int32_t) override { drawnIndices += indexCount; }
    RectI GetViewport() const override { return { 0, 0, 1024, 768 }; }
    ImageData& ReadPixels(ImageData& destination, const RectI&) override { return destination; }

    long long drawnIndices { 0 };
};

class NullTechnique : public RenderTechnique {
public:
    void Apply(RenderDevice*, const void*) override {}
};

class NullGlobals : public RenderGlobals {
public:
    void SetProjection(const Matrix4&) override {}
    void SetView(const Matrix4&) override {}
    void SetWorld(const Matrix4&) override {}
    void Apply(RenderDevice*) override {}
};

class NullFactory : public RenderTechniqueFactory {
public:
    std::unique_ptr<RenderGlobals> CreateRenderGlobals() override { return std::make_unique<NullGlobals>(); }
    std::unique_ptr<RenderTechnique> CreateColorTechnique(const TechniqueDescription&) override
    {
        return std::make_unique<NullTechnique>();
    }
    std::unique_ptr<RenderTechnique> CreateTextureTechnique(const TechniqueDescription&) override
    {
        return std::make_unique<NullTechnique>();
    }
    std::unique_ptr<RenderTechnique> CreateOverlayTechnique(const TechniqueDescription&) override
    {
        return std::make_unique<NullTechnique>();
    }
    std::unique_ptr<RenderTechnique> CreateDistanceFieldTechnique(const Array<uint8_t>&) override { return nullptr; }
};

} // namespace Kest::Bench
