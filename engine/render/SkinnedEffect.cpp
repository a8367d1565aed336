#include "engine/render/SkinnedEffect.h"

#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/resources/BoneSource.h"
#include "engine/resources/Texture.h"

namespace Kest {

SkinnedEffect::SkinnedEffect() = default;

SkinnedEffect::SkinnedEffect(RenderTechniqueFactory* factory)
    : BasicEffect(factory)
{
}

SkinnedEffect::~SkinnedEffect() = default;

template <typename T, typename U>
void SkinnedEffect::Store(T& field, U value)
{
    const T converted = static_cast<T>(value);
    if (field == converted)
        return;
    field = converted;
    m_technique.reset();
}

void SkinnedEffect::SetBlendState(const uint32_t* blend)
{
    Store(m_description.blend, blend ? *blend : 0u);
}

void SkinnedEffect::SetDepthTest(bool enabled)
{
    Store(m_description.depthTest, enabled ? 1 : 0);
}

void SkinnedEffect::SetDepthWrite(bool enabled)
{
    Store(m_description.depthWrite, enabled ? 1 : 0);
}

void SkinnedEffect::SetCullMode(int32_t mode)
{
    Store(m_description.cullMode, mode);
}

void SkinnedEffect::SetNormalizedTexcoords(int32_t normalized)
{
    Store(m_description.normalizedTexcoords, normalized);
}

void SkinnedEffect::SetTexture(const std::shared_ptr<Texture>& texture)
{
    m_texture = texture;
    m_params.texture = m_texture.get();
}

void SkinnedEffect::SetColorKind(int32_t kind)
{
    Store(m_description.kind, kind);
}

void SkinnedEffect::SetOverlayColor(uint32_t color)
{
    for (int i = 0; i < 4; ++i)
        m_params.overlayColor[i] = static_cast<float>((color >> (8 * i)) & 0xFFu) / 255.0f;
}

void SkinnedEffect::Apply(RenderDevice* device)
{
    if (!m_technique) {
        if (!m_factory)
            return;
        m_technique = m_factory->CreateSkinnedTechnique(m_description);
        if (!m_technique)
            return;
    }
    if (!m_boneSource)
        return;
    m_params.boneCount = m_boneSource->GetBoneCount();
    m_params.boneRows[0] = m_boneSource->GetBoneRows0();
    m_params.boneRows[1] = m_boneSource->GetBoneRows1();
    m_params.boneRows[2] = m_boneSource->GetBoneRows2();
    m_technique->Apply(device, &m_params);
}

}
