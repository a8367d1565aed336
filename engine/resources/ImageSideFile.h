#pragma once

#include "engine/json/JsonObject.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

// The ".image" side file of an image name, read through the root file system
// as a JSON text document; null when it cannot be opened or read.
std::unique_ptr<JsonObject> ReadImageSideFile(const StringT<char>& name);

// A side-file number as a 32-bit integer, truncated toward zero; 0 for a
// value that is not a finite number in range.
int32_t TruncateToInt(float value);

// The side file's "scale": 1.0 when absent or null.
float ReadSideFileScale(const JsonObjectCollection& object);

}
