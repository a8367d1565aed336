#pragma once

#include "engine/render/GLTexture2D.h"

namespace Kest {

// A texture that can be drawn into. Its framebuffer and depth and stencil
// renderbuffers are made the first time it becomes the render target, at the
// texture's size; its creator gives level 0 storage before that.
class GLRenderTexture2D : public GLTexture2D {
public:
    GLRenderTexture2D(GLRenderDevice* device, const TextureDescription& description);
    ~GLRenderTexture2D() override;

    bool IsRenderTarget() const override { return true; }
    void DropHandle() override;

    // Binds the framebuffer (making it on first use). Depth and stencil are
    // discarded where the driver allows it: their old contents are never
    // needed, and tiled GPUs then skip loading them.
    void BindAsTarget(GLStateCache& cache);

    GLuint GetFramebuffer() const { return m_framebuffer; }

private:
    GLuint m_framebuffer { 0 };
    GLuint m_depthRenderbuffer { 0 };   // packed depth and stencil where the driver has them
    GLuint m_stencilRenderbuffer { 0 };
};

}
