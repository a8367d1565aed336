#include "engine/render/GLSampler.h"

#include "engine/render/GLRenderDevice.h"

namespace Kest {

namespace {

GLint Wrap(int32_t address)
{
    switch (address) {
    case 1:
        return GL_MIRRORED_REPEAT;
    case 2:
        return GL_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

// Rows: minification 0, 1, other; columns: mip filter 0, 1, 2, other.
constexpr GLint Minification[3][4] = {
    { GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST_MIPMAP_LINEAR },
    { GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST_MIPMAP_LINEAR },
    { GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST_MIPMAP_LINEAR },
};

int Clamp(int32_t code, int last)
{
    return code >= 0 && code < last ? code : last;
}

}

GLSamplerValues GLSampler::ToGL(const SamplerDescription& description)
{
    GLSamplerValues values;
    values.minFilter = Minification[Clamp(description.minFilter, 2)][Clamp(description.mipFilter, 3)];
    values.magFilter = description.magFilter == 0 ? GL_NEAREST : GL_LINEAR;
    values.wrapS = Wrap(description.addressU);
    values.wrapT = Wrap(description.addressV);
    return values;
}

GLSampler::GLSampler(GLRenderDevice* device, const SamplerDescription& description)
    : GLResource(device)
    , m_values(ToGL(description))
{
}

RenderDevice* GLSampler::GetDevice() const
{
    return m_device;
}

}
