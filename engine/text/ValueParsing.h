#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/core/Color.h"
#include "engine/text/StringT.h"

namespace Kest {

// Readers of small values in configuration texts (layout files, balance
// tables, server parameters). They never fail: an item that is missing or
// cannot be read takes a fixed default (0 unless a line says otherwise).
// Items follow the C library's scanf rules: "%i" takes a sign, "0x" for
// hexadecimal and a leading 0 for octal; reading stops at the first item that
// does not match. The W forms first keep the low byte of every UTF-16 unit.

struct FloatTriple {
    float x { 0.0f };
    float y { 0.0f };
    float z { 0.0f };

    bool operator==(const FloatTriple&) const = default;
};

// Case-insensitive "true"; every other text is false.
bool IsTrueString(const StringT<char>& text);
bool IsTrueWString(const StringT<char16_t>& text);

// "%i %i"
PointI ParseIntPair(const StringT<char>& text);
// "%f %f"
PointF ParseFloatPair(const StringT<char>& text);
PointF ParseFloatPairW(const StringT<char16_t>& text);
// "%f %f %f"
FloatTriple ParseFloatTriple(const StringT<char>& text);
// "%i %i %i %i" as x, y, width, height
RectI ParseIntQuad(const StringT<char>& text);
// "%f %f %f %f" as x, y, width, height
RectF ParseFloatQuad(const StringT<char>& text);
// "%i %i %i %i" as red, green, blue, alpha, each clamped to 0..255; missing
// channels are 255, so an empty text is opaque white.
Color ParseColor(const StringT<char>& text);
Color ParseColorW(const StringT<char16_t>& text);
// Two hexadecimal digits each for red, green, blue, alpha ("ff8000" is
// opaque orange); missing channels are 255.
Color ParseHexColor(const StringT<char>& text);

// Comma-separated floats; an empty part (between commas or before the first)
// is 0, nothing follows a trailing comma: "0.5,,2," gives 0.5, 0, 2.
Array<float> ParseFloatList(const StringT<char>& text);
// Comma-separated ints and ranges "a-b" (both ends included; nothing when
// b < a). A part holding "-" is always a range, so "-5" reads 0..5 and "5-"
// adds nothing; unreadable numbers are 0: "1,3-5,x,7-6" gives 1, 3, 4, 5, 0.
// A range of more than 2^20 values, or one that would take the list past
// 2^20 values, adds nothing and logs a warning.
Array<int32_t> ParseIntList(const StringT<char>& text);
Array<int32_t> ParseIntListW(const StringT<char16_t>& text);

// Seconds of a duration text: numbers followed by d, h, m and s ("1h30m",
// "2d 3h", "45s"), each letter used at its first occurrence; a text without
// these letters is seconds ("90").
float ParseDurationSeconds(const StringT<char>& text);
float ParseDurationSecondsW(const StringT<char16_t>& text);

}
