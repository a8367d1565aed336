#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Whether a character may be inserted at index into text under a named rule
// about the characters of dictionary (the rule name is matched exactly):
// "includeOnly"    only dictionary characters (an empty dictionary accepts nothing);
// "exclude"        anything but dictionary characters;
// "exclude_spaces" no dictionary characters, and no space at the start, after
//                  a space or before a space;
// any other rule accepts everything. Text fields ask it before every edit,
// typed or proposed, so both get the same verdict.
bool IsCharacterAllowed(const StringT<char16_t>& text, int32_t index, char16_t character, const StringT<char>& rule,
                        const StringT<char16_t>& dictionary);

}
