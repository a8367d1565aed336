// The text of a JSON tree without the writer's layout, for comparing a saved
// record with the document a test expects.
#pragma once

#include "engine/json/Forward.h"

#include <string>

namespace Kest::Testing {

// The compact text of `root` with every blank outside strings removed.
std::string CompactJsonText(const JsonObject& root);

} // namespace Kest::Testing
