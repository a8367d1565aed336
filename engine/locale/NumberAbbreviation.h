#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <vector>

namespace Kest {

// Large amounts cut to a few digits and a localised magnitude word: 12.3 in
// the thousands template instead of 12345. Unlike the short forms of
// NumberFormat.h the fraction is cut, never rounded, its trailing zeros go,
// and the word comes from a template holding "<amount>".
//
// keys[i] is the localisation key of the template for 1000^(i+1) (with group
// size 3). When kept digits, fraction digits or the group size is below 1, or
// kept digits is below the group size, or the value has no more digits than
// kept, the result is the plain decimal text.
StringT<char16_t> FormatAbbreviated(uint64_t value, const std::vector<StringT<char>>& keys, int32_t keptDigits,
                                    int32_t fractionDigits, int32_t groupSize);

// The HUD's magnitude keys: thousand up to quintillion.
const std::vector<StringT<char>>& HudNumberAbbreviationKeys();

// FormatAbbreviated with the HUD's keys and groups of three digits.
StringT<char16_t> FormatHudAmount(uint64_t value, int32_t keptDigits, int32_t fractionDigits);

}
