#include "engine/render/GLWaterTechnique.h"

#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterParams.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

constexpr uint32_t AnimHash = HashUniformName("u_anim");

}

GLWaterTechnique::GLWaterTechnique(RenderDevice* device, std::shared_ptr<RenderState> state)
    : GLRenderTechnique(device, false)
    , m_state(std::move(state))
{
}

GLWaterTechnique::~GLWaterTechnique() = default;

void GLWaterTechnique::Apply(RenderDevice* device, const void* params)
{
    const auto* water = static_cast<const WaterParams*>(params);
    if (!device || !water)
        return;
    device->SetRenderState(m_state.get());
    for (int32_t unit = 0; unit < 3; ++unit) {
        Texture2D* color = water->textures[unit] ? water->textures[unit]->GetColorTexture() : nullptr;
        if (!color)
            continue;
        SetTexture(device, unit, color);
        SetTexcoordScale(device, 0, 1.0f / static_cast<float>(color->GetWidth()),
                         1.0f / static_cast<float>(color->GetHeight()));
    }
    device->SetUniform(AnimHash, water->anim, sizeof(water->anim));
}

}
