#include "engine/render/GLSkinnedTechnique.h"

#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/SkinnedParams.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

constexpr uint32_t DiffuseHash = HashUniformName("uniformDiffuseColor");
constexpr uint32_t OverlayHash = HashUniformName("uniformOverlayColor");

}

GLSkinnedTechnique::GLSkinnedTechnique(RenderDevice* device, std::shared_ptr<RenderState> state,
                                       bool setsColorUniforms)
    : GLRenderTechnique(device, true)
    , m_state(std::move(state))
    , m_setsColorUniforms(setsColorUniforms)
{
}

GLSkinnedTechnique::~GLSkinnedTechnique() = default;

void GLSkinnedTechnique::Apply(RenderDevice* device, const void* params)
{
    const auto* skinned = static_cast<const SkinnedParams*>(params);
    if (!device || !skinned)
        return;
    Texture2D* color = skinned->texture ? skinned->texture->GetColorTexture() : nullptr;
    if (color) {
        SetTexture(device, 0, color);
        // Model texture coordinates are always normalized.
        SetTexcoordScale(device, 0, 1.0f, 1.0f);
    }
    device->SetRenderState(m_state.get());
    if (m_setsColorUniforms) {
        device->SetUniform(DiffuseHash, skinned->diffuseColor, sizeof(skinned->diffuseColor));
        device->SetUniform(OverlayHash, skinned->overlayColor, sizeof(skinned->overlayColor));
    }
}

}
