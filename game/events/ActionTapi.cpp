#include "game/events/ActionTapi.h"

#include "game/app/Game.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/ConstructionSite.h"

namespace Kest {

void ActionTapi::OnFeederRequested()
{
    m_feederActivator.Request();
    m_feederActivator.Apply();
}

void ActionTapi::OnLevelShown()
{
    m_feederActivator.Apply();
}

bool ActionTapi::IsFeederActivated() const
{
    Game* game = Game::GetInstance();
    LevelScreenBase* level = game ? game->GetLevelScreen() : nullptr;
    LevelEntity* entity = level ? level->FindFirstEntityOfType(TapiFeederActivator::FeederTypeKey) : nullptr;
    if (!entity || !entity->IsKindOf(ConstructionSite::StaticMetainfo()))
        return false;
    return static_cast<ConstructionSite*>(entity)->IsActivated();
}

}
