#include "game/world/WalkingPaths.h"

#include "engine/resources/DirectionAngle.h"
#include "game/level/IzmSquare.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/ConstructionSite.h"

#include <cmath>

namespace Kest {

float GetPathAngle(const PointF& from, const PointF& to)
{
    // The same screen compass as the movers of the engine.
    return GetDirectionAngle(from, to);
}

int32_t GetDirectionQuadrant(float degrees)
{
    float shifted = degrees - 30.0f;
    if (shifted < 0.0f)
        shifted += 360.0f;
    const int32_t quadrant = static_cast<int32_t>(std::ceil(shifted / 90.0f));
    return quadrant % 4;
}

float GetPathLength(const DynArray<PointF>& path, const LevelScreenBase* grid)
{
    if (!grid || path.Count() < 2)
        return 0.0f;
    float length = 0.0f;
    PointF previous = grid->ScreenToGrid(path[0].x, path[0].y);
    for (int32_t i = 1; i < path.Count(); ++i) {
        const PointF point = grid->ScreenToGrid(path[i].x, path[i].y);
        const float dx = point.x - previous.x;
        const float dy = point.y - previous.y;
        length += std::sqrt(dx * dx + dy * dy);
        previous = point;
    }
    return length;
}

void CollectFreeCellsAround(DynArray<IzmSquare*>& list, LevelScreenBase* grid, const IzmSquare* cell, int32_t margin)
{
    if (!grid || !cell)
        return;
    int32_t width = 1;
    int32_t height = 1;
    if (const ConstructionSite* building = cell->GetConstruction()) {
        width = building->GetAuxRecord().width;
        height = building->GetAuxRecord().height;
    }
    const int32_t x0 = cell->GetX();
    const int32_t y0 = cell->GetY();
    for (int32_t x = x0 - margin; x <= x0 + width + margin - 1; ++x) {
        for (int32_t y = y0 + height + margin - 1; y >= y0 - margin; --y) {
            IzmSquare* square = grid->GetSquare(x, y);
            if (square && square->IsFreeForPlacement() && !square->GetOccupant())
                list.Add(square);
        }
    }
}

}
