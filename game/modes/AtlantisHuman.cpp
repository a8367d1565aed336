#include "game/modes/AtlantisHuman.h"

#include "game/modes/AtlantisHumanRun.h"

namespace Kest {

AtlantisHuman::~AtlantisHuman() = default;

void AtlantisHuman::StartAlternativeMove(const PointF& target)
{
}

std::unique_ptr<AtlantisHumanRun> AtlantisHuman::CreateRun(AtlantisHuman* human, DynArray<PointF> path, int32_t flag)
{
    return std::make_unique<AtlantisHumanRun>(human, std::move(path), flag);
}

std::unique_ptr<AtlantisHumanRun> AtlantisHuman::CreateDirectRun(AtlantisHuman* human, const PointF& start,
                                                                 const PointF& target)
{
    return CreateRun(human, DynArray<PointF> { start, target }, 0);
}

}
