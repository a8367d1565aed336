#include "engine/render/GLRenderTexture2D.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/GLExtensions.h"
#include "engine/render/GLRenderDevice.h"

#include <GLES2/gl2ext.h>

namespace Kest {

GLRenderTexture2D::GLRenderTexture2D(GLRenderDevice* device, const TextureDescription& description)
    : GLTexture2D(device, description)
{
}

GLRenderTexture2D::~GLRenderTexture2D()
{
    const GLFunctions& gl = GL();
    if (m_stencilRenderbuffer != 0)
        gl.DeleteRenderbuffers(1, &m_stencilRenderbuffer);
    if (m_depthRenderbuffer != 0)
        gl.DeleteRenderbuffers(1, &m_depthRenderbuffer);
    Cache().DeleteFramebuffer(m_framebuffer);
}

void GLRenderTexture2D::DropHandle()
{
    GLTexture2D::DropHandle();
    m_framebuffer = 0;
    m_depthRenderbuffer = 0;
    m_stencilRenderbuffer = 0;
}

void GLRenderTexture2D::BindAsTarget(GLStateCache& cache)
{
    const GLFunctions& gl = cache.GetFunctions();
    const GLExtensions& extensions = m_device->GetExtensions();
    if (m_framebuffer != 0) {
        cache.BindFramebuffer(m_framebuffer);
    } else {
        gl.GenFramebuffers(1, &m_framebuffer);
        cache.BindFramebuffer(m_framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
        gl.GenRenderbuffers(1, &m_depthRenderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, m_depthRenderbuffer);
        if (extensions.Has("GL_OES_packed_depth_stencil")) {
            gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRenderbuffer);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthRenderbuffer);
        } else {
            gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRenderbuffer);
            gl.GenRenderbuffers(1, &m_stencilRenderbuffer);
            gl.BindRenderbuffer(GL_RENDERBUFFER, m_stencilRenderbuffer);
            gl.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencilRenderbuffer);
        }
    }
    if (extensions.discardFramebuffer && gl.DiscardFramebufferEXT) {
        const GLenum attachments[2] = { GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT };
        gl.DiscardFramebufferEXT(GL_FRAMEBUFFER, 2, attachments);
    }
}

}
