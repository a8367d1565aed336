#pragma once

#include "engine/render/BasicEffect.h"
#include "engine/render/SkinnedParams.h"
#include "engine/render/TechniqueDescription.h"

#include <cstdint>
#include <memory>

namespace Kest {

class BoneSource;
class Texture;

// Draws a skeletal model: the model texture, its colour settings and the
// current pose of its bone source. The technique is made on the first Apply
// and again after any change of the description.
class SkinnedEffect : public BasicEffect {
public:
    SkinnedEffect();
    explicit SkinnedEffect(RenderTechniqueFactory* factory);
    ~SkinnedEffect() override;

    // Makes the technique when there is none, takes the pose of the bone
    // source and applies the technique. Nothing without a technique or a
    // bone source.
    void Apply(RenderDevice* device) override;

    // Each of these stores its value in the description; a different value
    // drops the technique. A null blend pointer means blending off.
    virtual void SetBlendState(const uint32_t* blend);
    virtual void SetDepthTest(bool enabled);
    virtual void SetDepthWrite(bool enabled);
    virtual void SetCullMode(int32_t mode);
    virtual void SetNormalizedTexcoords(int32_t normalized);
    // Shares the texture; the technique stays.
    virtual void SetTexture(const std::shared_ptr<Texture>& texture);

    // The colour operation (the skinned technique's kind); a change drops
    // the technique.
    void SetColorKind(int32_t kind);
    // Packed red (lowest byte), green, blue, alpha (highest byte).
    void SetOverlayColor(uint32_t color);
    // Not owned; it must outlive the effect's use.
    void SetBoneSource(BoneSource* source) { m_boneSource = source; }

    const TechniqueDescription& GetDescription() const { return m_description; }
    const SkinnedParams& GetParams() const { return m_params; }
    RenderTechnique* GetTechnique() const { return m_technique.get(); }

private:
    template <typename T, typename U>
    void Store(T& field, U value);

    TechniqueDescription m_description;
    SkinnedParams m_params;
    std::unique_ptr<RenderTechnique> m_technique;
    std::shared_ptr<Texture> m_texture;
    BoneSource* m_boneSource { nullptr };
};

}
