#include "engine/render/GLStateCache.h"

#include "engine/render/BlendMode.h"
#include "engine/render/GLSurface.h"

#include <GLES2/gl2ext.h>

#include <iterator>

namespace Kest {

namespace {

// Factor codes of the blend state word; codes past the table mean GL_ZERO.
constexpr GLenum BlendFactors[] = {
    GL_ZERO,                  // 0
    GL_ONE,                   // 1
    GL_SRC_COLOR,             // 2
    GL_SRC_ALPHA,             // 3
    GL_DST_COLOR,             // 4
    GL_DST_ALPHA,             // 5
    GL_ONE_MINUS_SRC_COLOR,   // 6
    GL_ONE_MINUS_SRC_ALPHA,   // 7
    GL_ONE_MINUS_DST_COLOR,   // 8
    GL_ONE_MINUS_DST_ALPHA,   // 9
};

// Equation codes; 0 and codes past the table mean GL_FUNC_ADD.
constexpr GLenum BlendEquations[] = {
    GL_FUNC_ADD,              // 0
    GL_FUNC_SUBTRACT,         // 1
    GL_FUNC_REVERSE_SUBTRACT, // 2
    GL_MIN_EXT,               // 3
    GL_MAX_EXT,               // 4
};

}

GLenum GLStateCache::DecodeBlendFactor(uint32_t code)
{
    return code < std::size(BlendFactors) ? BlendFactors[code] : GL_ZERO;
}

GLenum GLStateCache::DecodeBlendEquation(uint32_t code)
{
    return code < std::size(BlendEquations) ? BlendEquations[code] : GL_FUNC_ADD;
}

GLStateCache::BlendState GLStateCache::DecodeBlendState(uint32_t word)
{
    const BlendMode mode(word);
    BlendState blend;
    blend.destinationAlpha = DecodeBlendFactor(mode.GetAlphaDestination());
    blend.sourceAlpha = DecodeBlendFactor(mode.GetAlphaSource());
    blend.destinationColor = DecodeBlendFactor(mode.GetColorDestination());
    blend.sourceColor = DecodeBlendFactor(mode.GetColorSource());
    blend.alphaEquation = DecodeBlendEquation(mode.GetAlphaEquation());
    blend.colorEquation = DecodeBlendEquation(mode.GetColorEquation());
    return blend;
}

GLStateCache::GLStateCache(const GLFunctions& gl)
    : m_gl(&gl)
{
}

void GLStateCache::AttachSurface(GLSurface* surface)
{
    m_surface = surface;
    if (!surface || m_surfaceAttached)
        return;
    m_surfaceAttached = true;
    const Rect whole { 0, 0, surface->GetWidth(), surface->GetHeight() };
    m_scissor = whole;
    m_viewport = whole;
    SendAssumedState();
}

void GLStateCache::SendAssumedState()
{
    const GLFunctions& gl = *m_gl;
    SendCapability(GL_BLEND, m_blendEnabled);
    gl.BlendEquationSeparate(m_blend.colorEquation, m_blend.alphaEquation);
    gl.BlendFuncSeparate(m_blend.sourceColor, m_blend.destinationColor, m_blend.sourceAlpha, m_blend.destinationAlpha);
    gl.ClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
    gl.ClearDepthf(m_clearDepth);
    gl.ClearStencil(m_clearStencil);
    SendCapability(GL_CULL_FACE, m_cullFaceEnabled);
    gl.FrontFace(m_frontFace);
    SendCapability(GL_DEPTH_TEST, m_depthTestEnabled);
    gl.DepthFunc(m_depthFunc);
    gl.DepthMask(m_depthMask ? GL_TRUE : GL_FALSE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, m_unpackAlignment);
    SendCapability(GL_SCISSOR_TEST, m_scissorTestEnabled);
    gl.Scissor(m_scissor.x, m_scissor.y, m_scissor.width, m_scissor.height);
    gl.Viewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    SendCapability(GL_STENCIL_TEST, m_stencilTestEnabled);
    const GLenum faces[2] = { GL_FRONT, GL_BACK };
    for (int face = Front; face <= Back; ++face) {
        const StencilFunc& func = m_stencilFunc[face];
        const StencilOp& op = m_stencilOp[face];
        gl.StencilFuncSeparate(faces[face], func.function, func.reference, func.mask);
        gl.StencilOpSeparate(faces[face], op.stencilFail, op.depthFail, op.pass);
        gl.StencilMaskSeparate(faces[face], m_stencilMask[face]);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_arrayBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_elementArrayBuffer);
    gl.UseProgram(m_program);
    for (int unit = 0; unit < TextureUnitCount; ++unit) {
        gl.ActiveTexture(GL_TEXTURE0 + unit);
        gl.BindTexture(GL_TEXTURE_2D, m_textures[unit]);
    }
    gl.ActiveTexture(GL_TEXTURE0 + m_activeTextureUnit);
}

void GLStateCache::BindFramebuffer(GLuint name)
{
    if (name == m_framebuffer)
        return;
    m_gl->BindFramebuffer(GL_FRAMEBUFFER, name);
    m_framebuffer = name;
}

void GLStateCache::BindArrayBuffer(GLuint name)
{
    if (name == m_arrayBuffer)
        return;
    m_gl->BindBuffer(GL_ARRAY_BUFFER, name);
    m_arrayBuffer = name;
}

void GLStateCache::BindElementArrayBuffer(GLuint name)
{
    if (name == m_elementArrayBuffer)
        return;
    m_gl->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    m_elementArrayBuffer = name;
}

void GLStateCache::SetActiveTextureUnit(int unit)
{
    if (unit < 0 || unit >= TextureUnitCount || unit == m_activeTextureUnit)
        return;
    m_gl->ActiveTexture(GL_TEXTURE0 + unit);
    m_activeTextureUnit = unit;
}

void GLStateCache::BindTexture(GLuint name)
{
    GLuint& bound = m_textures[m_activeTextureUnit];
    if (name == bound)
        return;
    m_gl->BindTexture(GL_TEXTURE_2D, name);
    bound = name;
}

void GLStateCache::UseProgram(GLuint name)
{
    if (name == m_program)
        return;
    m_gl->UseProgram(name);
    m_program = name;
}

void GLStateCache::SetBlendState(uint32_t word)
{
    if (word == m_blendWord)
        return;
    m_blendWord = word;
    if (word == 0) {
        // Equations and factors stay remembered: GL keeps them while blending is off.
        SetCapability(GL_BLEND, m_blendEnabled, false);
        return;
    }
    SetCapability(GL_BLEND, m_blendEnabled, true);
    const BlendState wanted = DecodeBlendState(word);
    if (wanted.colorEquation != m_blend.colorEquation || wanted.alphaEquation != m_blend.alphaEquation) {
        m_gl->BlendEquationSeparate(wanted.colorEquation, wanted.alphaEquation);
        m_blend.colorEquation = wanted.colorEquation;
        m_blend.alphaEquation = wanted.alphaEquation;
    }
    if (wanted.sourceColor != m_blend.sourceColor || wanted.destinationColor != m_blend.destinationColor
        || wanted.sourceAlpha != m_blend.sourceAlpha || wanted.destinationAlpha != m_blend.destinationAlpha) {
        m_gl->BlendFuncSeparate(wanted.sourceColor, wanted.destinationColor, wanted.sourceAlpha, wanted.destinationAlpha);
        m_blend = wanted;
    }
}

void GLStateCache::SetClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    if (red == m_clearColor[0] && green == m_clearColor[1] && blue == m_clearColor[2] && alpha == m_clearColor[3])
        return;
    m_gl->ClearColor(red, green, blue, alpha);
    m_clearColor[0] = red;
    m_clearColor[1] = green;
    m_clearColor[2] = blue;
    m_clearColor[3] = alpha;
}

void GLStateCache::SetClearDepth(GLfloat depth)
{
    if (depth == m_clearDepth)
        return;
    m_gl->ClearDepthf(depth);
    m_clearDepth = depth;
}

void GLStateCache::SetClearStencil(GLint stencil)
{
    if (stencil == m_clearStencil)
        return;
    m_gl->ClearStencil(stencil);
    m_clearStencil = stencil;
}

void GLStateCache::SetCullFaceEnabled(bool enabled)
{
    SetCapability(GL_CULL_FACE, m_cullFaceEnabled, enabled);
}

void GLStateCache::SetDepthTestEnabled(bool enabled)
{
    SetCapability(GL_DEPTH_TEST, m_depthTestEnabled, enabled);
}

void GLStateCache::SetScissorTestEnabled(bool enabled)
{
    SetCapability(GL_SCISSOR_TEST, m_scissorTestEnabled, enabled);
}

void GLStateCache::SetStencilTestEnabled(bool enabled)
{
    SetCapability(GL_STENCIL_TEST, m_stencilTestEnabled, enabled);
}

void GLStateCache::SetFrontFace(GLenum mode)
{
    if (mode == m_frontFace)
        return;
    m_gl->FrontFace(mode);
    m_frontFace = mode;
}

void GLStateCache::SetDepthFunc(GLenum function)
{
    if (function == m_depthFunc)
        return;
    m_gl->DepthFunc(function);
    m_depthFunc = function;
}

void GLStateCache::SetDepthMask(bool enabled)
{
    if (enabled == m_depthMask)
        return;
    m_gl->DepthMask(enabled ? GL_TRUE : GL_FALSE);
    m_depthMask = enabled;
}

void GLStateCache::SetUnpackAlignment(GLint alignment)
{
    if (alignment == m_unpackAlignment)
        return;
    m_gl->PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    m_unpackAlignment = alignment;
}

void GLStateCache::SetScissor(const Rect& rect)
{
    if (rect == m_scissor)
        return;
    m_gl->Scissor(rect.x, rect.y, rect.width, rect.height);
    m_scissor = rect;
}

void GLStateCache::SetViewport(const Rect& rect)
{
    if (rect == m_viewport)
        return;
    m_gl->Viewport(rect.x, rect.y, rect.width, rect.height);
    m_viewport = rect;
}

void GLStateCache::SetStencilFunc(GLenum face, const StencilFunc& func)
{
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK)
        SetStencilFuncOnFace(Front, func);
    if (face == GL_BACK || face == GL_FRONT_AND_BACK)
        SetStencilFuncOnFace(Back, func);
}

void GLStateCache::SetStencilOp(GLenum face, const StencilOp& op)
{
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK)
        SetStencilOpOnFace(Front, op);
    if (face == GL_BACK || face == GL_FRONT_AND_BACK)
        SetStencilOpOnFace(Back, op);
}

void GLStateCache::SetStencilMask(GLenum face, GLuint mask)
{
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK)
        SetStencilMaskOnFace(Front, mask);
    if (face == GL_BACK || face == GL_FRONT_AND_BACK)
        SetStencilMaskOnFace(Back, mask);
}

void GLStateCache::BeginDraw()
{
    // Stamp 0 marks a record no draw has used, so the count skips it when it wraps.
    if (++m_drawStamp == 0)
        ++m_drawStamp;
}

void GLStateCache::SetVertexAttribute(int index, const AttributeFormat& format)
{
    if (index < 0 || index >= VertexAttributeCount)
        return;
    AttributeRecord& record = m_attributes[index];
    record.stamp = m_drawStamp;
    if (format == record.format && record.sourceBuffer == static_cast<int64_t>(m_arrayBuffer))
        return;
    m_gl->VertexAttribPointer(static_cast<GLuint>(index), format.size, format.type,
                              format.normalized ? GL_TRUE : GL_FALSE, format.stride, format.pointer);
    record.format = format;
    record.sourceBuffer = m_arrayBuffer;
}

void GLStateCache::ApplyVertexAttributes()
{
    for (int index = 0; index < VertexAttributeCount; ++index) {
        AttributeRecord& record = m_attributes[index];
        // Without a BeginDraw no record counts as used: enabling arrays that
        // have no pointer would make the next draw read from address 0.
        const bool used = m_drawStamp != 0 && record.stamp == m_drawStamp;
        if (used && !record.enabled) {
            m_gl->EnableVertexAttribArray(static_cast<GLuint>(index));
            record.enabled = true;
        } else if (!used && record.enabled) {
            m_gl->DisableVertexAttribArray(static_cast<GLuint>(index));
            record.enabled = false;
        }
    }
}

void GLStateCache::DeleteArrayBuffer(GLuint name)
{
    if (name == 0)
        return;
    if (name == m_arrayBuffer)
        BindArrayBuffer(0);
    for (AttributeRecord& record : m_attributes) {
        if (record.sourceBuffer == static_cast<int64_t>(name))
            record.sourceBuffer = -1;
    }
    m_gl->DeleteBuffers(1, &name);
}

void GLStateCache::DeleteElementArrayBuffer(GLuint name)
{
    if (name == 0)
        return;
    if (name == m_elementArrayBuffer)
        BindElementArrayBuffer(0);
    m_gl->DeleteBuffers(1, &name);
}

void GLStateCache::DeleteFramebuffer(GLuint name)
{
    if (name == 0)
        return;
    if (name == m_framebuffer)
        BindFramebuffer(0);
    m_gl->DeleteFramebuffers(1, &name);
}

void GLStateCache::DeleteTexture(GLuint name)
{
    // The name must be forgotten on every unit: GL hands deleted names out
    // again, and a remembered binding of the old texture would skip binding
    // the new one that gets its name.
    for (int unit = 0; unit < TextureUnitCount; ++unit) {
        if (m_textures[unit] != name)
            continue;
        SetActiveTextureUnit(unit);
        BindTexture(0);
    }
    m_gl->DeleteTextures(1, &name);
}

void GLStateCache::DeleteProgram(GLuint name)
{
    if (name == 0)
        return;
    if (name == m_program)
        UseProgram(0);
    m_gl->DeleteProgram(name);
}

GLuint GLStateCache::GetBoundTexture(int unit) const
{
    return unit >= 0 && unit < TextureUnitCount ? m_textures[unit] : 0;
}

bool GLStateCache::IsVertexAttributeEnabled(int index) const
{
    return index >= 0 && index < VertexAttributeCount && m_attributes[index].enabled;
}

void GLStateCache::SetCapability(GLenum capability, bool& cached, bool enabled)
{
    if (enabled == cached)
        return;
    SendCapability(capability, enabled);
    cached = enabled;
}

void GLStateCache::SendCapability(GLenum capability, bool enabled)
{
    if (enabled)
        m_gl->Enable(capability);
    else
        m_gl->Disable(capability);
}

void GLStateCache::SetStencilFuncOnFace(int face, const StencilFunc& func)
{
    if (func == m_stencilFunc[face])
        return;
    m_gl->StencilFuncSeparate(face == Front ? GL_FRONT : GL_BACK, func.function, func.reference, func.mask);
    m_stencilFunc[face] = func;
}

void GLStateCache::SetStencilOpOnFace(int face, const StencilOp& op)
{
    if (op == m_stencilOp[face])
        return;
    m_gl->StencilOpSeparate(face == Front ? GL_FRONT : GL_BACK, op.stencilFail, op.depthFail, op.pass);
    m_stencilOp[face] = op;
}

void GLStateCache::SetStencilMaskOnFace(int face, GLuint mask)
{
    if (mask == m_stencilMask[face])
        return;
    m_gl->StencilMaskSeparate(face == Front ? GL_FRONT : GL_BACK, mask);
    m_stencilMask[face] = mask;
}

}
