#include "engine/render/GLRenderState.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLVertexLayout.h"

#include <iterator>

namespace Kest {

namespace {

constexpr GLenum CompareFunctions[] = {
    GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS,
};

constexpr GLenum StencilOperations[] = {
    GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INCR_WRAP, GL_DECR_WRAP, GL_INVERT,
};

}

GLenum GLRenderState::CompareFunctionToGL(int32_t code)
{
    return code >= 0 && code < static_cast<int32_t>(std::size(CompareFunctions)) ? CompareFunctions[code] : GL_ALWAYS;
}

GLenum GLRenderState::StencilOperationToGL(int32_t code)
{
    return code >= 0 && code < static_cast<int32_t>(std::size(StencilOperations)) ? StencilOperations[code] : GL_ZERO;
}

GLRenderState::GLRenderState(GLRenderDevice* device, const RenderStateDescription& description,
                             const GLVertexLayout* layout)
    : GLResource(device)
    , m_blend(description.blend)
    , m_depthTest(description.depthTest)
    , m_depthFunction(CompareFunctionToGL(description.depthFunction))
    , m_depthWrite(description.depthWrite)
    , m_cullMode(description.cullMode)
    , m_stencilTest(description.stencilTest)
    , m_stencilWriteMask(description.stencilWriteMask)
    , m_program(description.program)
    , m_layout(layout)
{
    const auto face = [&](const StencilFaceDescription& from) {
        Face made;
        made.function = CompareFunctionToGL(from.function);
        made.readMask = description.stencilReadMask;
        made.stencilFail = StencilOperationToGL(from.stencilFail);
        made.depthFail = StencilOperationToGL(from.depthFail);
        made.pass = StencilOperationToGL(from.pass);
        return made;
    };
    m_front = face(description.front);
    m_back = face(description.back);
}

GLRenderState::~GLRenderState() = default;

RenderDevice* GLRenderState::GetDevice() const
{
    return m_device;
}

GLProgram* GLRenderState::GetProgram() const
{
    return dynamic_cast<GLProgram*>(m_program.get());
}

void GLRenderState::Apply(GLStateCache& cache) const
{
    cache.SetBlendState(m_blend);
    if (m_depthTest) {
        cache.SetDepthTestEnabled(true);
        cache.SetDepthFunc(m_depthFunction);
        cache.SetDepthMask(m_depthWrite);
    } else {
        cache.SetDepthTestEnabled(false);
    }
    switch (m_cullMode) {
    case 0:
        cache.SetCullFaceEnabled(false);
        break;
    case 1:
        cache.SetCullFaceEnabled(true);
        cache.SetFrontFace(GL_CCW);
        break;
    case 2:
        cache.SetCullFaceEnabled(true);
        cache.SetFrontFace(GL_CW);
        break;
    default:
        break;
    }
    if (!m_stencilTest) {
        cache.SetStencilTestEnabled(false);
        return;
    }
    const GLint reference = m_device->GetStencilReference();
    cache.SetStencilTestEnabled(true);
    cache.SetStencilFunc(GL_FRONT, { m_front.function, reference, m_front.readMask });
    cache.SetStencilFunc(GL_BACK, { m_back.function, reference, m_back.readMask });
    cache.SetStencilOp(GL_FRONT, { m_front.stencilFail, m_front.depthFail, m_front.pass });
    cache.SetStencilOp(GL_BACK, { m_back.stencilFail, m_back.depthFail, m_back.pass });
    cache.SetStencilMask(GL_FRONT, m_stencilWriteMask);
    cache.SetStencilMask(GL_BACK, m_stencilWriteMask);
}

void GLRenderState::ApplyVertexLayout(GLStateCache& cache, const uint8_t* base, int32_t baseVertex) const
{
    if (m_layout)
        m_layout->Apply(cache, base, baseVertex);
}

}
