#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Number texts of the game's screens. They read their global texts (suffixes,
// the currency group separator) without locks: use them on the thread that
// sets those texts, the main thread.

// Blank-grouped: "999", "1 000", "99 999 998". From 99 999 999 on, capped
// gives "99 999 999+", otherwise all groups ("1 234 567 890"). Negative
// values are shown as 0.
StringT<char16_t> FormatBigNumber(int64_t value, bool capped);
// Grouped with the localized currency group separator (none when it is
// empty): "-1 234 567" with a blank.
StringT<char16_t> FormatNumberGrouped(int64_t value);
// tenths / 10, ".", tenths % 10, then the suffix: 15 and "k" give "1.5k".
StringT<char16_t> FormatTenthsWithSuffix(uint64_t tenths, const StringT<char16_t>& suffix);
// One decimal with "k" from 1000 and "M" from 1 000 000, rounded up
// ("1.3k" for 1234); smaller and negative numbers in full.
StringT<char16_t> AbbreviateNumberUp(int64_t value);
// The same rounded down, with "k" only from 10 000 ("12.3k" for 12345).
StringT<char16_t> AbbreviateNumberDown(int64_t value);

// The suffixes of the short forms.
const StringT<char16_t>& GetThousandSuffix();
const StringT<char16_t>& GetMillionSuffix();

// The operating-system name that complaint and support reports carry.
StringT<char> GetOSName();

}
