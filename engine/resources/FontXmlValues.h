#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Attribute value conversions shared by the font descriptor and style sheet.

// Names compared with ASCII letters folded.
bool FontXmlNameIs(const StringT<char16_t>& name, const char* expected);
// A whole C integer literal (sign, decimal, 0x hex, leading-0 octal) with
// optional trailing blanks; anything else, or out of range, gives 0.
int32_t ParseFontXmlInteger(const StringT<char16_t>& value);
// A whole floating-point number by the same rules.
float ParseFontXmlFloat(const StringT<char16_t>& value);
// Each unit narrowed to its low byte.
StringT<char> NarrowFontXmlValue(const StringT<char16_t>& value);

}
