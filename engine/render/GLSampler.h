#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerDescription.h"

#include <GLES2/gl2.h>

namespace Kest {

// The four texture parameters a sampler stands for. OpenGL ES 2 has no
// sampler objects, so they are set on a texture when it is bound to a unit.
struct GLSamplerValues {
    GLint minFilter { GL_NEAREST_MIPMAP_LINEAR };
    GLint magFilter { GL_LINEAR };
    GLint wrapS { GL_REPEAT };
    GLint wrapT { GL_REPEAT };
    bool operator==(const GLSamplerValues&) const = default;
};

class GLSampler : public GLResource, public Sampler {
public:
    GLSampler(GLRenderDevice* device, const SamplerDescription& description);

    RenderDevice* GetDevice() const override;
    bool IsLost() const override { return false; }

    const GLSamplerValues& GetValues() const { return m_values; }

    static GLSamplerValues ToGL(const SamplerDescription& description);

private:
    GLSamplerValues m_values;
};

}
