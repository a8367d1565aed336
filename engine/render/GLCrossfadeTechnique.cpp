#include "engine/render/GLCrossfadeTechnique.h"

#include "engine/render/GLTechniqueProgramLibrary.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

constexpr uint32_t BlendingFactorHash = HashUniformName("uniformBlendingFactor");

int32_t CountTextures(const Texture* texture)
{
    if (!texture || !texture->GetColorTexture())
        return 0;
    return texture->GetAlphaTexture() ? 2 : 1;
}

}

std::unique_ptr<GLCrossfadeTechnique> GLCrossfadeTechnique::Create(RenderDevice* device,
                                                                   const GLTechniqueProgramLibrary& library,
                                                                   const TechniqueDescription& description)
{
    auto technique = std::make_unique<GLCrossfadeTechnique>(device, description);
    for (int32_t index = 0; index < StateCount; ++index) {
        technique->m_states[index] = MakeRenderState(device, description, library.GetCrossfadeProgram(index),
                                                     StandardVertexLayouts::TwoTexcoord());
    }
    return technique;
}

GLCrossfadeTechnique::GLCrossfadeTechnique(RenderDevice* device, const TechniqueDescription& description)
    : GLRenderTechnique(device, description.normalizedTexcoords != 0)
{
}

GLCrossfadeTechnique::~GLCrossfadeTechnique() = default;

int32_t GLCrossfadeTechnique::StateIndex(int32_t mode, int32_t texturesOfA, int32_t texturesOfB)
{
    const int32_t first = mode == CrossfadeParams::ModeMask ? 4 : 0;
    return first + (texturesOfA == 2 ? 2 : 0) + (texturesOfB == 2 ? 1 : 0);
}

RenderState* GLCrossfadeTechnique::GetState(int32_t index) const
{
    return index >= 0 && index < StateCount ? m_states[index].get() : nullptr;
}

void GLCrossfadeTechnique::Apply(RenderDevice* device, const void* params)
{
    if (!device || !params)
        return;
    const auto& crossfade = *static_cast<const CrossfadeParams*>(params);
    const Texture* a = crossfade.textureA;
    const Texture* b = crossfade.textureB;
    const int32_t texturesOfA = CountTextures(a);
    const int32_t texturesOfB = CountTextures(b);
    int32_t unit = 0;
    if (texturesOfA > 0) {
        SetTexcoordScaleFrom(device, 0, a->GetColorTexture());
        SetTexture(device, 0, a->GetColorTexture());
        unit = 1;
        if (texturesOfA == 2) {
            SetTexcoordScaleFrom(device, 0, a->GetColorTexture());
            SetTexture(device, 1, a->GetAlphaTexture());
            unit = 2;
        }
    }
    if (texturesOfB > 0) {
        SetTexcoordScaleFrom(device, 1, b->GetColorTexture());
        SetTexture(device, unit, b->GetColorTexture());
        if (texturesOfB == 2) {
            SetTexcoordScaleFrom(device, 1, b->GetColorTexture());
            SetTexture(device, unit + 1, b->GetAlphaTexture());
        }
    }
    device->SetUniform(BlendingFactorHash, &crossfade.blendingFactor, sizeof(crossfade.blendingFactor));
    device->SetRenderState(m_states[StateIndex(crossfade.mode, texturesOfA, texturesOfB)].get());
}

}
