#pragma once

#include "engine/text/StringT.h"

#include <functional>

namespace Kest {

class JsonArrayCollection;
class JsonObject;

// Walks a layout element's "customProperty" array: every element that is an
// object is one property, named by its member "name" (empty when missing)
// with its member "value" (null when missing). Other elements are skipped.
void ForEachCustomProperty(const JsonArrayCollection& properties,
                           const std::function<void(const StringT<char>& name, const JsonObject* value)>& visit);

// The JSON value's own conversions; a missing value gives false, 0, 0.0 or
// the empty text.
bool PropertyBool(const JsonObject* value);
int32_t PropertyInt(const JsonObject* value);
float PropertyFloat(const JsonObject* value);
StringT<char> PropertyText(const JsonObject* value);

}
