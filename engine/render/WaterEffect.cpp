#include "engine/render/WaterEffect.h"

#include "engine/render/ReloadableRenderTechnique.h"
#include "engine/resources/Texture.h"

#include <cmath>

namespace Kest {

WaterEffect::WaterEffect(ReloadableRenderTechnique* technique)
    : m_technique(technique)
{
}

WaterEffect::~WaterEffect() = default;

void WaterEffect::ComputeAnimation(float seconds, float anim[4])
{
    anim[0] = seconds;
    anim[1] = 1.0f + 0.25f * std::sin(0.5f * seconds);
    anim[2] = 1.0f + 0.5f * std::sin(0.5f * seconds);
    anim[3] = std::sin(0.25f * seconds);
}

void WaterEffect::SetTexture(int32_t index, const std::shared_ptr<Texture>& texture)
{
    if (index < 0 || index > 2)
        return;
    m_textures[index] = texture;
}

const std::shared_ptr<Texture>& WaterEffect::GetTexture(int32_t index) const
{
    static const std::shared_ptr<Texture> none;
    return index >= 0 && index <= 2 ? m_textures[index] : none;
}

void WaterEffect::Apply(RenderDevice* device)
{
    if (!m_technique)
        return;
    ComputeAnimation(m_stopwatch.GetElapsed(), m_params.anim);
    for (int i = 0; i < 3; ++i)
        m_params.textures[i] = m_textures[i].get();
    m_technique->Apply(device, &m_params);
}

}
