#pragma once

#include "engine/render/GLIndexBuffer.h"

#include <memory>

namespace Kest {

// Indices in a heap block the caller rewrites through Lock and Unlock as often
// as it draws; filling it costs no GL call.
class GLIndexBufferClientMemory : public GLIndexBuffer {
public:
    // The block is not cleared.
    GLIndexBufferClientMemory(GLRenderDevice* device, int32_t indexFormat, int32_t byteSize);
    ~GLIndexBufferClientMemory() override;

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
