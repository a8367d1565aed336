#pragma once

#include "engine/core/Geometry.h"

#include <memory>

namespace Kest {

class AtlantisHuman;
class AtlantisHumanRun;

// The run that takes a walking person of the event island to the target:
// none without a level; the direct run when the level has no path finder;
// otherwise the run along the found path when its length in squares is
// within the person's run limit, and none (the person's alternative movement
// started instead) when it is longer.
std::unique_ptr<AtlantisHumanRun> CreateHumanRun(AtlantisHuman& human, const PointF& target);

}
