#pragma once

#include "engine/render/GLVertexBuffer.h"

#include <memory>

namespace Kest {

// Vertices in a heap block the caller rewrites through Lock and Unlock as
// often as it draws: per-frame geometry never touches a GL buffer.
class GLVertexBufferClientMemory : public GLVertexBuffer {
public:
    // The block is not cleared.
    GLVertexBufferClientMemory(GLRenderDevice* device, int32_t byteSize);
    ~GLVertexBufferClientMemory() override;

    bool IsLost() const override { return !m_block; }
    bool IsStatic() const override { return false; }
    bool IsLocked() const override { return m_locked != nullptr; }
    void* Lock(bool keepContents) override;
    void Unlock() override { m_locked = nullptr; }
    GLuint GetBufferObject() const override { return 0; }
    void* GetClientData() const override { return m_block.get(); }

private:
    std::unique_ptr<uint8_t[]> m_block;
    void* m_locked { nullptr };
};

}
