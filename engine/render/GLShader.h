#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/Shader.h"
#include "engine/text/StringT.h"

#include <GLES2/gl2.h>

namespace Kest {

class GLShader : public GLResource, public Shader {
public:
    // Keeps a copy of the source for Compile.
    GLShader(GLRenderDevice* device, int32_t kind, const char* source, int32_t length);
    ~GLShader() override;

    RenderDevice* GetDevice() const override;
    bool IsLost() const override { return m_name == 0; }
    int32_t GetKind() const override { return m_kind; }
    void DropHandle() override { m_name = 0; }

    // On failure the error text (when given) becomes "Shader compilation
    // error:\n" and the driver's log; an empty log leaves the text as it was.
    bool Compile(StringT<char>* error);

    GLuint GetName() const { return m_name; }

private:
    int32_t m_kind { 0 };
    StringT<char> m_source;
    GLuint m_name { 0 };
};

}
