#pragma once

#include <functional>

namespace Kest {

// A value curve: (start, end, progress t) -> the value at t. Named easing
// functions and the composites built from JSON descriptions are all of this
// form, so scrollers, tweens and settings hold any of them alike. Composites
// hold copies of their parts, so copying one copies the whole tree.
using FloatInterpolator = std::function<float(float start, float end, float t)>;

}
