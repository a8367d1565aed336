#include "engine/render/GLProgram.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLShader.h"
#include "engine/render/NameHash.h"

#include <cstring>
#include <vector>

namespace Kest {

namespace {

// Every program binds these names before linking, used or not, so one vertex
// layout fits every program.
struct AttributeBinding {
    GLuint location;
    const char* name;
};

constexpr AttributeBinding AttributeBindings[] = {
    { 0, "a_position" },
    { 1, "a_normal" },
    { 2, "a_tangent" },
    { 3, "a_color" },
    { 3, "a_color0" },
    { 4, "a_color1" },
    { 5, "a_texcoord" },
    { 5, "a_texcoord0" },
    { 6, "a_texcoord1" },
    { 7, "a_weights0" },
    { 8, "a_weights1" },
    { 9, "a_indices0" },
    { 10, "a_indices1" },
};

GLuint ShaderName(const std::shared_ptr<Shader>& shader)
{
    const auto* glShader = dynamic_cast<const GLShader*>(shader.get());
    return glShader ? glShader->GetName() : 0;
}

}

GLProgram::GLProgram(GLRenderDevice* device, std::shared_ptr<Shader> vertexShader,
                     std::shared_ptr<Shader> fragmentShader)
    : GLResource(device)
    , m_vertexShader(std::move(vertexShader))
    , m_fragmentShader(std::move(fragmentShader))
{
}

GLProgram::~GLProgram()
{
    if (m_name != 0)
        Cache().DeleteProgram(m_name);
    // The shader references go with the members; when they were the last, the
    // shaders are queued with the device and destroyed later in the same pass.
}

RenderDevice* GLProgram::GetDevice() const
{
    return m_device;
}

bool GLProgram::HasUniform(uint32_t nameHash) const
{
    for (const Uniform& uniform : m_uniforms) {
        if (uniform.hash == nameHash)
            return true;
    }
    return false;
}

bool GLProgram::Link(StringT<char>* error)
{
    const GLFunctions& gl = GL();
    const GLuint name = gl.CreateProgram();
    if (name == 0) {
        if (error)
            *error = "glCreateProgram() failed.";
        return false;
    }
    gl.AttachShader(name, ShaderName(m_vertexShader));
    gl.AttachShader(name, ShaderName(m_fragmentShader));
    for (const AttributeBinding& binding : AttributeBindings)
        gl.BindAttribLocation(name, binding.location, binding.name);
    gl.LinkProgram(name);
    GLint status = GL_FALSE;
    gl.GetProgramiv(name, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        if (error) {
            GLint logLength = 0;
            gl.GetProgramiv(name, GL_INFO_LOG_LENGTH, &logLength);
            if (logLength >= 1) {
                std::vector<GLchar> log(static_cast<size_t>(logLength) + 1, 0);
                GLsizei written = 0;
                gl.GetProgramInfoLog(name, logLength, &written, log.data());
                *error = "Shader linking error:\n";
                error->Append(log.data(), static_cast<int32_t>(written));
            }
        }
        gl.DeleteProgram(name);
        return false;
    }
    m_name = name;

    m_uniforms.clear();
    GLint count = 0;
    GLint maxLength = 0;
    gl.GetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    gl.GetProgramiv(name, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<GLchar> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, 0);
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        std::memset(buffer.data(), 0, buffer.size());
        gl.GetActiveUniform(name, static_cast<GLuint>(index), static_cast<GLsizei>(buffer.size() - 1), &length,
                            &size, &type, buffer.data());
        // GL reports arrays as "name[0]"; the value is kept under the bare name.
        if (char* bracket = std::strchr(buffer.data(), '['))
            *bracket = 0;
        const uint32_t hash = HashUniformName(buffer.data());
        Uniform* entry = nullptr;
        for (Uniform& existing : m_uniforms) {
            if (existing.hash == hash)
                entry = &existing;
        }
        if (!entry)
            entry = &m_uniforms.emplace_back();
        entry->hash = hash;
        entry->location = gl.GetUniformLocation(name, buffer.data());
        entry->type = type;
        entry->value = m_device->FindOrAddUniformValue(hash);
        entry->uploadedData = nullptr;
        entry->uploadedSize = 0;
    }
    return true;
}

bool GLProgram::Use(GLStateCache& cache)
{
    if (m_name == 0)
        return false;
    cache.UseProgram(m_name);
    const GLFunctions& gl = cache.GetFunctions();
    for (Uniform& uniform : m_uniforms) {
        const UniformValue& value = *uniform.value;
        if (!value.data)
            return false;
        if (uniform.type == GL_SAMPLER_2D && value.size >= 4) {
            int32_t unit = 0;
            std::memcpy(&unit, value.data, sizeof(unit));
            m_device->BindTextureUnit(unit);
        }
        if (value.size == uniform.uploadedSize
            && (value.data == uniform.uploadedData
                || (uniform.uploadedData && std::memcmp(value.data, uniform.uploadedData, value.size) == 0)))
            continue;
        uniform.uploadedData = value.data;
        uniform.uploadedSize = value.size;
        Upload(gl, uniform);
    }
    return true;
}

void GLProgram::ResetUploads()
{
    for (Uniform& uniform : m_uniforms) {
        uniform.uploadedData = nullptr;
        uniform.uploadedSize = 0;
    }
}

void GLProgram::Upload(const GLFunctions& gl, const Uniform& uniform) const
{
    const GLint location = uniform.location;
    const int32_t size = uniform.uploadedSize;
    const auto* floats = static_cast<const GLfloat*>(uniform.uploadedData);
    const auto* ints = static_cast<const GLint*>(uniform.uploadedData);
    switch (uniform.type) {
    case GL_INT:
        gl.Uniform1iv(location, size / 4, ints);
        break;
    case GL_FLOAT:
        gl.Uniform1fv(location, size / 4, floats);
        break;
    case GL_FLOAT_VEC2:
        gl.Uniform2fv(location, size / 8, floats);
        break;
    case GL_FLOAT_VEC3:
        gl.Uniform3fv(location, size / 12, floats);
        break;
    case GL_FLOAT_VEC4:
        gl.Uniform4fv(location, size / 16, floats);
        break;
    case GL_INT_VEC2:
        gl.Uniform2iv(location, size / 8, ints);
        break;
    case GL_INT_VEC3:
        gl.Uniform3iv(location, size / 12, ints);
        break;
    case GL_INT_VEC4:
        gl.Uniform4iv(location, size / 16, ints);
        break;
    case GL_FLOAT_MAT2:
        gl.UniformMatrix2fv(location, size / 16, GL_FALSE, floats);
        break;
    case GL_FLOAT_MAT3:
        gl.UniformMatrix3fv(location, size / 36, GL_FALSE, floats);
        break;
    case GL_FLOAT_MAT4:
        gl.UniformMatrix4fv(location, size / 64, GL_FALSE, floats);
        break;
    case GL_SAMPLER_2D:
        gl.Uniform1iv(location, 1, ints);
        break;
    default:
        break;
    }
}

}
