#pragma once

#include "engine/text/StringT.h"
#include "game/app/ProductType.h"

namespace Kest {

// The localisation key of a boost's name: "Boost.Name." followed by the type
// name without its "Boost" prefix; the two gold boosts have keys of their own
// ("Boost.Name.Gold.Income", "Boost.Name.Gold.Experience").
StringT<char> GetBoostNameKey(ProductType boost);

// The boost named by such a key (or by an old spelling of the gold boosts);
// None when the key names no registered type.
ProductType GetBoostTypeFromNameKey(StringViewT<char> key);

}
