#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UniformValue.h"
#include "engine/text/StringT.h"

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

namespace Kest {

class GLProgram : public GLResource, public ShaderProgram {
public:
    GLProgram(GLRenderDevice* device, std::shared_ptr<Shader> vertexShader, std::shared_ptr<Shader> fragmentShader);
    ~GLProgram() override;

    RenderDevice* GetDevice() const override;
    bool IsLost() const override { return m_name == 0; }
    std::shared_ptr<Shader> GetFragmentShader() const override { return m_fragmentShader; }
    std::shared_ptr<Shader> GetVertexShader() const override { return m_vertexShader; }
    bool HasUniform(uint32_t nameHash) const override;
    void DropHandle() override { m_name = 0; }

    // Binds the standard attribute locations, links and reads the active
    // uniforms. On failure the error text (when given) says why.
    bool Link(StringT<char>* error);

    // Makes the program current, binds the textures its samplers name and
    // uploads the uniform values that changed since the last upload. False,
    // and the draw must be skipped, when a uniform it uses is unset.
    bool Use(GLStateCache& cache);
    // Forgets what was uploaded, so the next Use uploads every uniform.
    void ResetUploads();

    GLuint GetName() const { return m_name; }

private:
    struct Uniform {
        uint32_t hash { 0 };
        GLint location { -1 };
        GLenum type { 0 };
        const UniformValue* value { nullptr }; // the device's entry for the hash
        const void* uploadedData { nullptr };
        int32_t uploadedSize { 0 };
    };

    void Upload(const GLFunctions& gl, const Uniform& uniform) const;

    GLuint m_name { 0 };
    std::shared_ptr<Shader> m_vertexShader;
    std::shared_ptr<Shader> m_fragmentShader;
    std::vector<Uniform> m_uniforms;
};

}
