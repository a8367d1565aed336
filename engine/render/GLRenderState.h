#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderStateDescription.h"

#include <GLES2/gl2.h>

#include <memory>

namespace Kest {

class GLProgram;
class GLVertexLayout;

class GLRenderState : public GLResource, public RenderState {
public:
    // The layout belongs to the device's layout cache and outlives the state.
    GLRenderState(GLRenderDevice* device, const RenderStateDescription& description, const GLVertexLayout* layout);
    ~GLRenderState() override;

    RenderDevice* GetDevice() const override;
    bool IsLost() const override { return false; }

    // Blend, depth, cull and stencil; both stencil faces take the device's
    // current stencil reference.
    void Apply(GLStateCache& cache) const;
    void ApplyVertexLayout(GLStateCache& cache, const uint8_t* base, int32_t baseVertex) const;

    GLProgram* GetProgram() const;
    const GLVertexLayout* GetLayout() const { return m_layout; }

    // The GL values of the engine's codes; codes past the tables give the
    // values the render state uses for them (GL_ALWAYS, GL_ZERO).
    static GLenum CompareFunctionToGL(int32_t code);
    static GLenum StencilOperationToGL(int32_t code);

private:
    struct Face {
        GLenum function { GL_ALWAYS };
        GLuint readMask { 0xFF };
        GLenum stencilFail { GL_KEEP };
        GLenum depthFail { GL_KEEP };
        GLenum pass { GL_KEEP };
    };

    uint32_t m_blend { 0 };
    bool m_depthTest { false };
    GLenum m_depthFunction { GL_LEQUAL };
    bool m_depthWrite { false };
    int32_t m_cullMode { 0 };
    bool m_stencilTest { false };
    Face m_front;
    Face m_back;
    GLuint m_stencilWriteMask { 0xFF };
    std::shared_ptr<ShaderProgram> m_program;
    const GLVertexLayout* m_layout { nullptr };
};

}
