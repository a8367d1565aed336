#pragma once

#include "engine/render/Effect.h"
#include "engine/render/WaterParams.h"
#include "engine/time/Timer.h"

#include <memory>

namespace Kest {

class ReloadableRenderTechnique;
class Texture;

// An animated water surface made by the effect factory: three textures and
// a time vector that moves with the application clock from the effect's
// construction on. It points into the factory's technique slots, so it must
// be deleted before the factory is cleared.
class WaterEffect : public Effect {
public:
    // technique: not owned; null draws nothing.
    explicit WaterEffect(ReloadableRenderTechnique* technique);
    ~WaterEffect() override;

    void Apply(RenderDevice* device) override;

    // Units 0 to 2; other indices are ignored.
    void SetTexture(int32_t index, const std::shared_ptr<Texture>& texture);
    const std::shared_ptr<Texture>& GetTexture(int32_t index) const;

    // "u_anim" at t seconds: (t, 1 + 0.25 sin(t / 2), 1 + 0.5 sin(t / 2), sin(t / 4)).
    static void ComputeAnimation(float seconds, float anim[4]);
    // The record the last Apply handed to the technique.
    const WaterParams& GetParams() const { return m_params; }

private:
    ReloadableRenderTechnique* m_technique { nullptr };
    Timer m_stopwatch;
    std::shared_ptr<Texture> m_textures[3];
    WaterParams m_params;
};

}
