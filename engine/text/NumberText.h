#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Decimal digits with a leading "-" for negative values; the most negative
// values are written correctly.
StringT<char> IntToString(int32_t value);
StringT<char> Int64ToString(int64_t value);
StringT<char16_t> IntToWString(int32_t value);
StringT<char16_t> Int64ToWString(int64_t value);

StringT<char> ToString(int32_t value);
StringT<char> ToString(int64_t value);
// "%f" (six decimals) of the value widened to double, cut to 31 characters.
StringT<char> ToString(float value);

// Strict 64-bit parse in base 0 ("0x" hexadecimal, leading "0" octal). For
// any non-empty text the parsed value (clamped on overflow, 0 when nothing was
// read) is written; an empty text leaves it alone. True only when digits were
// read, the number ends at the end of the text or at white space, and no range
// error occurred: blank texts are not numbers.
bool TryParseInt64(const char* text, int64_t& value);
bool TryParseInt64(const StringT<char>& text, int64_t& value);

// Lenient parsers: leading white space, an optional sign, then at most 10
// digits (19 for 64-bit); one more digit gives 0; the first other character
// ends the number. Every failure gives 0.
int32_t ParseInt(StringViewT<char> text);
int32_t ParseIntW(StringViewT<char16_t> text);
int64_t ParseInt64(StringViewT<char> text);
// A leading "-" gives 0.
uint32_t ParseUInt(StringViewT<char> text);
uint32_t ParseUIntW(StringViewT<char16_t> text);
// strtof on the start of the text; 0 on a range error. Trailing text is ignored.
float ParseFloat(const StringT<char>& text);
float ParseFloatW(const StringT<char16_t>& text);

// Strict parsers: the number must end at the end of the text or at white space
// and must not overflow, otherwise 0. Integers take base 0 and the 32-bit range.
int32_t ToIntStrict(const StringT<char>& text);
int32_t ToIntStrictW(const StringT<char16_t>& text);
float ToFloatStrict(const StringT<char>& text);
float ToFloatStrictW(const StringT<char16_t>& text);

// The C library's wide conversions on UTF-16 text (wcstol, wcstoll, wcstof,
// wcstod), with the 32-bit long of the reference runtime: WStrToL clamps to
// the int32 range and sets errno to ERANGE on overflow. end, when given,
// receives where the conversion stopped (the start when nothing was read).
int32_t WStrToL(const char16_t* text, const char16_t** end, int base);
int64_t WStrToLL(const char16_t* text, const char16_t** end, int base);
float WStrToF(const char16_t* text, const char16_t** end);
double WStrToD(const char16_t* text, const char16_t** end);
// strtol with the reference runtime's 32-bit long (same clamping and errno).
int32_t StrToL(const char* text, const char** end, int base);

}
