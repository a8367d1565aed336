#include "engine/resources/DirectionAngle.h"

#include <algorithm>
#include <cmath>

namespace Kest {

float GetDirectionAngle(const PointF& from, const PointF& to)
{
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0f)
        return -1.0f;
    // Rounding can push the ratio a hair past 1, where asin has no value.
    const float sine = std::clamp(dy / d, -1.0f, 1.0f);
    float e = std::asin(sine) * 57.29578f;
    if (from.x > to.x)
        e = 180.0f - e;
    if (e < 0.0f)
        e += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself, which is the same direction as 0.
    if (e >= 360.0f)
        e -= 360.0f;
    return e;
}

}
