#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Free forms of the narrow string's searches, with the edge rules every
// caller relies on. Bytes are compared as they are, case-sensitive.

// Every non-overlapping occurrence of the pattern, found left to right, is
// replaced; the replacement is never searched again. An empty pattern gives
// a copy of the source; a source that is the pattern object itself gives a
// copy of the replacement. The three may be the same object.
StringT<char> ReplaceAll(const StringT<char>& source, const StringT<char>& pattern, const StringT<char>& replacement);
// text = ReplaceAll(text, pattern, replacement).
void ReplaceAllInPlace(StringT<char>& text, const StringT<char>& pattern, const StringT<char>& replacement);

// The first index at or after max(start, 0) where the pattern starts; -1 when
// the start is at or past the end (also for an empty pattern) or nothing
// matches.
int32_t FindSubstring(const StringT<char>& text, const StringT<char>& pattern, int32_t start);

// An empty prefix always matches; a prefix longer than the text never does.
bool StartsWith(const StringT<char>& text, const StringT<char>& prefix);

// Order of the two texts as zero-terminated byte strings (unsigned bytes):
// comparison stops at the first zero byte, unlike StringT's operator<. The
// key order of string-keyed sorted maps.
bool StringLess(const StringT<char>& first, const StringT<char>& second);

// The first count bytes; all of them when count reaches the size; empty for
// a count of 0 or below.
StringT<char> Left(const StringT<char>& text, int32_t count);

}
