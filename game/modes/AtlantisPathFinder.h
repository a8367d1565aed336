#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "game/level/LevelScreenComponent.h"

namespace Kest {

class AtlantisHuman;

// The event island's path finder, a component of its level screen.
class AtlantisPathFinder : public LevelScreenComponent {
    KEST_METAINFO(AtlantisPathFinder, LevelScreenComponent)
public:
    AtlantisPathFinder() = default;
    ~AtlantisPathFinder() override = default;

    // The level points from the person's position to the target; empty when
    // there is no way. The search itself belongs to the event island's map
    // code; until it exists no path is found.
    virtual DynArray<PointF> FindPath(const AtlantisHuman& human, const PointF& target);
};

}
