#pragma once

#include "engine/ui/FloatInterpolator.h"

namespace Kest {

class JsonObject;

// The interpolator a settings value describes: a curve name as a string
// ("FloatOutBack"), or an object whose "type" is "Weighted" ("intervals"),
// "Clamped" or "Reversed" ("inner") or "Looped" ("eachDirection", else
// "forward" and "backward"), nested freely. Never fails: a null or missing
// description and anything that cannot be read give FloatLinear. The result
// keeps no reference to the JSON.
FloatInterpolator ParseInterpolator(const JsonObject* description);

}
