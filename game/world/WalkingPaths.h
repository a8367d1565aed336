#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace Kest {

class IzmSquare;
class LevelScreenBase;

// Measures and classifies the cell paths of walking people.

// Degrees from a toward b, 0 toward +x and 90 toward -y, in [0, 360); -1 for
// two equal points (no direction).
float GetPathAngle(const PointF& from, const PointF& to);
// Which of four facings an angle falls in: above 30 up to 120 degrees gives
// 1, above 120 up to 210 gives 2, above 210 up to 300 gives 3, the rest 0.
int32_t GetDirectionQuadrant(float degrees);
// The length of a path of level points in squares of the grid: 0 without a
// grid or with fewer than two points.
float GetPathLength(const DynArray<PointF>& path, const LevelScreenBase* grid);
// Appends the free, unoccupied squares of the ring of the margin's width
// around the cell's footprint (the building standing on it, else the cell
// alone), the footprint included: column by column from the lowest x, each
// column from its highest y down. Positions outside the grid are asked as
// the grid answers them (its square at (0, 0)).
void CollectFreeCellsAround(DynArray<IzmSquare*>& list, LevelScreenBase* grid, const IzmSquare* cell,
                            int32_t margin);

}
