#include "game/world/OverlayParticlesEffect.h"

#include "game/level/LevelScreenBase.h"

namespace Kest {

void OverlayParticlesEffect::OnUpdate(float dt)
{
    const LevelScreenBase* level = CurrentLevel();
    const float zoom = level ? level->GetZoom() : 1.0f;
    SetPosition(m_levelPosition.x * zoom, m_levelPosition.y * zoom);
    ParticlesEffect::OnUpdate(dt);
}

}
