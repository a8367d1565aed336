#pragma once

#include "engine/ui/FloatInterpolator.h"

#include <cstdint>

namespace Kest {

// The fixed set of named easing curves. Each function maps (start s, end e,
// progress t) to a value; only FloatSpring clamps t, the others extrapolate
// outside [0, 1]. The table behind Find is keyed by the name hash alone
// (HashName of the curve's name, e.g. "FloatInOutCubic"): it is filled once
// before the program starts and never changes, so it is read without a lock.
class EasingFunctions {
public:
    // The curve whose name has this hash, or null.
    static const FloatInterpolator* Find(uint32_t nameHash);
    // How many curves the table holds.
    static int32_t GetCount();

    static float FloatLinear(float s, float e, float t);
    // Angles in degrees, turning the shorter way round.
    static float FloatClerp(float s, float e, float t);
    static float FloatSpring(float s, float e, float t);
    static float FloatInQuad(float s, float e, float t);
    static float FloatOutQuad(float s, float e, float t);
    static float FloatInOutQuad(float s, float e, float t);
    static float FloatInCubic(float s, float e, float t);
    static float FloatOutCubic(float s, float e, float t);
    static float FloatInOutCubic(float s, float e, float t);
    static float FloatInQuart(float s, float e, float t);
    static float FloatOutQuart(float s, float e, float t);
    static float FloatInOutQuart(float s, float e, float t);
    static float FloatInQuint(float s, float e, float t);
    static float FloatOutQuint(float s, float e, float t);
    static float FloatInOutQuint(float s, float e, float t);
    static float FloatInSine(float s, float e, float t);
    static float FloatOutSine(float s, float e, float t);
    static float FloatInOutSine(float s, float e, float t);
    static float FloatInExpo(float s, float e, float t);
    static float FloatOutExpo(float s, float e, float t);
    static float FloatInOutExpo(float s, float e, float t);
    static float FloatInCirc(float s, float e, float t);
    static float FloatOutCirc(float s, float e, float t);
    static float FloatInOutCirc(float s, float e, float t);
    // Out-circ to the midpoint, then in-circ to the end.
    static float FloatOutInCirc(float s, float e, float t);
    static float FloatOutBounce(float s, float e, float t);
    static float FloatInBounce(float s, float e, float t);
    static float FloatInOutBounce(float s, float e, float t);
    static float FloatInBack(float s, float e, float t);
    static float FloatOutBack(float s, float e, float t);
    static float FloatInOutBack(float s, float e, float t);
    static float FloatInElastic(float s, float e, float t);
    static float FloatOutElastic(float s, float e, float t);
    static float FloatInOutElastic(float s, float e, float t);
    static float FloatInOvershoot(float s, float e, float t);
    static float FloatOutOvershoot(float s, float e, float t);
};

}
