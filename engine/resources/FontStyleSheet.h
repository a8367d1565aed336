#pragma once

#include "engine/text/StringT.h"

#include <unordered_set>

namespace Kest {

class Stream;
struct FontDescriptor;

// Parses a font style sheet into the descriptor's styles, and its size when
// the sheet gives one. familyName is the family's resource name: the default
// image of every layer and the folder that "image" values are relative to.
// Each layer's image name goes into textureNames. Problems are only logged:
// a missing or broken sheet never fails a family.
void ReadFontStyleSheet(Stream& stream, const StringT<char>& familyName, FontDescriptor& descriptor,
                        std::unordered_set<StringT<char>>& textureNames);

}
