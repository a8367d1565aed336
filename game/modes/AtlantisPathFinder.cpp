#include "game/modes/AtlantisPathFinder.h"

namespace Kest {

DynArray<PointF> AtlantisPathFinder::FindPath(const AtlantisHuman& human, const PointF& target)
{
    return {};
}

}
