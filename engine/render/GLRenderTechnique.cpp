#include "engine/render/GLRenderTechnique.h"

#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderStateDescription.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerDescription.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

constexpr uint32_t SamplerHashes[8] = {
    HashUniformName("u_sampler0"), HashUniformName("u_sampler1"), HashUniformName("u_sampler2"),
    HashUniformName("u_sampler3"), HashUniformName("u_sampler4"), HashUniformName("u_sampler5"),
    HashUniformName("u_sampler6"), HashUniformName("u_sampler7"),
};

constexpr uint32_t ScaleHashes[4] = {
    HashUniformName("u_scale_tex0"), HashUniformName("u_scale_tex1"), HashUniformName("u_scale_tex2"),
    HashUniformName("u_scale_tex3"),
};

}

GLRenderTechnique::GLRenderTechnique(RenderDevice* device, bool normalizedTexcoords)
    : m_normalizedTexcoords(normalizedTexcoords)
{
    if (!device)
        return;
    SamplerDescription plain;
    plain.addressU = 0;
    plain.addressV = 0;
    plain.minFilter = 1;
    plain.magFilter = 1;
    plain.mipFilter = 0;
    m_sampler = device->CreateSampler(plain);
    SamplerDescription mipmapped = plain;
    mipmapped.mipFilter = 1;
    m_mipSampler = device->CreateSampler(mipmapped);
}

GLRenderTechnique::~GLRenderTechnique() = default;

bool GLRenderTechnique::SetTexture(RenderDevice* device, int32_t unit, Texture2D* texture, Sampler* sampler)
{
    if (unit < 0 || unit > 7 || !texture || !device)
        return false;
    if (!sampler)
        sampler = texture->GetLevelCount() < 2 ? m_sampler.get() : m_mipSampler.get();
    device->BindTexture(unit, texture);
    device->SetSampler(unit, sampler);
    const int32_t value = unit;
    device->SetUniform(SamplerHashes[unit], &value, sizeof(value));
    return true;
}

void GLRenderTechnique::SetTexcoordScale(RenderDevice* device, int32_t index, float scaleX, float scaleY)
{
    if (index < 0 || index > 3 || !device)
        return;
    const float scale[2] = { scaleX, scaleY };
    device->SetUniform(ScaleHashes[index], scale, sizeof(scale));
}

void GLRenderTechnique::SetTexcoordScaleFrom(RenderDevice* device, int32_t index, const Texture2D* texture)
{
    if (m_normalizedTexcoords || !texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
        SetTexcoordScale(device, index, 1.0f, 1.0f);
        return;
    }
    SetTexcoordScale(device, index, 1.0f / static_cast<float>(texture->GetWidth()),
                     1.0f / static_cast<float>(texture->GetHeight()));
}

bool GLRenderTechnique::BindTextureResource(RenderDevice* device, Texture* texture)
{
    Texture2D* color = texture ? texture->GetColorTexture() : nullptr;
    Texture2D* alpha = texture ? texture->GetAlphaTexture() : nullptr;
    if (color) {
        SetTexture(device, 0, color);
        SetTexcoordScaleFrom(device, 0, color);
    } else {
        Texture2D* white = device->GetDefaultTexture();
        SetTexture(device, 0, white);
        // Without a scale the draw would be skipped as using an unset uniform
        // when this is the frame's first textured draw (a plain colour fill);
        // an alpha texture below replaces it with its own.
        if (!alpha)
            SetTexcoordScaleFrom(device, 0, white);
    }
    if (!alpha)
        return false;
    SetTexture(device, 1, alpha);
    if (!color)
        SetTexcoordScaleFrom(device, 0, alpha);
    return true;
}

std::shared_ptr<RenderState> GLRenderTechnique::MakeRenderState(RenderDevice* device,
                                                                const TechniqueDescription& description,
                                                                const std::shared_ptr<ShaderProgram>& program,
                                                                const std::vector<VertexAttribute>& layout,
                                                                StringT<char>* error)
{
    if (!device)
        return nullptr;
    RenderStateDescription state = description.ToRenderStateDescription();
    state.program = program;
    state.attributes = layout;
    return device->CreateRenderState(state, error);
}

}
