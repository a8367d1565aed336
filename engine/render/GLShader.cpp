#include "engine/render/GLShader.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/RenderEnums.h"

#include <vector>

namespace Kest {

GLShader::GLShader(GLRenderDevice* device, int32_t kind, const char* source, int32_t length)
    : GLResource(device)
    , m_kind(kind)
    , m_source(source, length)
{
}

GLShader::~GLShader()
{
    if (m_name != 0)
        GL().DeleteShader(m_name);
}

RenderDevice* GLShader::GetDevice() const
{
    return m_device;
}

bool GLShader::Compile(StringT<char>* error)
{
    const GLFunctions& gl = GL();
    const GLuint name = gl.CreateShader(m_kind == ShaderKind::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const GLchar* text = m_source.c_str();
    const GLint length = m_source.size();
    gl.ShaderSource(name, 1, &text, &length);
    gl.CompileShader(name);
    GLint status = GL_FALSE;
    gl.GetShaderiv(name, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) {
        m_name = name;
        return true;
    }
    if (error) {
        GLint logLength = 0;
        gl.GetShaderiv(name, GL_INFO_LOG_LENGTH, &logLength);
        if (logLength >= 1) {
            std::vector<GLchar> log(static_cast<size_t>(logLength) + 1, 0);
            GLsizei written = 0;
            gl.GetShaderInfoLog(name, logLength, &written, log.data());
            *error = "Shader compilation error:\n";
            error->Append(log.data(), static_cast<int32_t>(written));
        }
    }
    gl.DeleteShader(name);
    return false;
}

}
