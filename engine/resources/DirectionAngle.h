#pragma once

#include "engine/core/Geometry.h"

namespace Kest {

// The direction from `from` toward `to` in degrees, screen-style: 0 toward +x,
// 90 toward -y (up on screen), 180 toward -x, 270 toward +y; always in [0, 360).
// Exactly -1 when the two points coincide, which callers take as "no direction"
// (a character keeps facing the way it did).
float GetDirectionAngle(const PointF& from, const PointF& to);

}
