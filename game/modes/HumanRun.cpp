#include "game/modes/HumanRun.h"

#include "game/level/LevelScreenBase.h"
#include "game/modes/AtlantisHuman.h"
#include "game/modes/AtlantisHumanRun.h"
#include "game/modes/AtlantisPathFinder.h"
#include "game/world/WalkingPaths.h"

namespace Kest {

std::unique_ptr<AtlantisHumanRun> CreateHumanRun(AtlantisHuman& human, const PointF& target)
{
    LevelScreenBase* level = human.GetLevelScreen();
    if (!level)
        return nullptr;
    auto* finder = static_cast<AtlantisPathFinder*>(level->FindComponent(AtlantisPathFinder::StaticMetainfo()));
    if (!finder)
        return AtlantisHuman::CreateDirectRun(&human, human.GetPosition(), target);
    DynArray<PointF> path = finder->FindPath(human, target);
    if (GetPathLength(path, level) > human.GetRunLimit()) {
        human.StartAlternativeMove(target);
        return nullptr;
    }
    return AtlantisHuman::CreateRun(&human, std::move(path), 1);
}

}
