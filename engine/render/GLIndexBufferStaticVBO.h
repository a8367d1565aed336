#pragma once

#include "engine/render/GLIndexBuffer.h"

namespace Kest {

// Indices in a GL buffer object, filled once when it is made; it cannot be
// locked.
class GLIndexBufferStaticVBO : public GLIndexBuffer {
public:
    GLIndexBufferStaticVBO(GLRenderDevice* device, int32_t indexFormat, int32_t byteSize, const void* data);
    ~GLIndexBufferStaticVBO() override;

    bool IsLost() const override { return m_name == 0; }
    bool IsStatic() const override { return true; }
    bool IsLocked() const override { return false; }
    void* Lock(bool keepContents) override { return nullptr; }
    void Unlock() override {}
    GLuint GetBufferObject() const override { return m_name; }
    void* GetClientData() const override { return nullptr; }
    void DropHandle() override { m_name = 0; }

private:
    GLuint m_name { 0 };
};

}
