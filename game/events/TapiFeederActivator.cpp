#include "game/events/TapiFeederActivator.h"

#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectCollection.h"
#include "game/app/Game.h"
#include "game/level/IslandType.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/ConstructionSite.h"
#include "game/world/IslandBuildingsInfo.h"

namespace Kest {

namespace {

constexpr const char* MemberName = "TapiFeederActivator";
constexpr const char* NeedActivateName = "needActivate";
constexpr const char* FeederIslandType = "1";

}

bool TapiFeederActivator::Load(const JsonObjectCollection* save)
{
    const JsonHelper root(const_cast<JsonObjectCollection*>(save));
    const JsonHelper member(root.GetObject(MemberName));
    m_needActivate = member.GetBool(NeedActivateName, false);
    return m_needActivate;
}

void TapiFeederActivator::Save(JsonObjectCollection* save) const
{
    if (!m_needActivate || !save)
        return;
    JsonHelper(save->Insert(MemberName, JsonObjectCollection::Create())).SetBool(NeedActivateName, true);
}

void TapiFeederActivator::Request()
{
    const IslandType island(FeederIslandType);
    if (IslandBuildingsInfo::Find(island.GetName(), FeederTypeKey, island))
        m_needActivate = true;
}

void TapiFeederActivator::Apply()
{
    if (!m_needActivate)
        return;
    Game* game = Game::GetInstance();
    LevelScreenBase* level = game ? game->GetLevelScreen() : nullptr;
    if (!level)
        return;
    LevelEntity* entity = level->FindFirstEntityOfType(FeederTypeKey);
    if (!entity || !entity->IsKindOf(ConstructionSite::StaticMetainfo()))
        return;
    static_cast<ConstructionSite*>(entity)->SetActivated(true);
    m_needActivate = false;
}

}
