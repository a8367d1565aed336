#pragma once

#include "game/world/ParticlesEffect.h"

namespace Kest {

// A particles effect placed over the level that keeps to a level position
// through zoom: each frame it moves to that position times the level's zoom.
class OverlayParticlesEffect : public ParticlesEffect {
    KEST_METAINFO(OverlayParticlesEffect, ParticlesEffect)
public:
    using ParticlesEffect::ParticlesEffect;

    void SetLevelPosition(const PointF& position) { m_levelPosition = position; }
    const PointF& GetLevelPosition() const { return m_levelPosition; }

    void OnUpdate(float dt) override;

private:
    PointF m_levelPosition;
};

}
