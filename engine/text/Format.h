#pragma once

#include "engine/text/StringT.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace Kest {

// Narrow printf-style formatting by the C library (C99 rules) into a new
// string; an encoding error gives an empty string. Texts below 2048 bytes
// never touch the heap beyond the result.
StringT<char> StringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
StringT<char> VFormat(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

// Wide printf-style formatting by the engine's own formatter (FormatWide), so
// "%s" takes a UTF-16 string and behaves alike on every platform.
StringT<char16_t> StringFormatW(const char16_t* format, ...);
StringT<char16_t> VFormatW(const char16_t* format, va_list arguments);

// The engine's wide formatter. Appends to output and returns the units written,
// or -1 when the format holds an unknown conversion (what came before stays).
// Conversions: "%%", flag "0", width, precision, lengths "hh" "h" "l" "ll"
// "I64"; letters d i u x X o c s S f g p. "%s" takes a char16_t string, "%hs"
// a narrow one (bytes sign-extended), "%S" a char16_t string. "x", "X", "o"
// are never padded; "f" and "g" truncate (no rounding), drop trailing zeros
// and ignore width. A null string writes "(null)".
int32_t FormatWide(StringT<char16_t>& output, const char16_t* format, va_list arguments);

// The reference runtime's legacy snprintf: at most size characters; the
// result is -1 when the text does not fit (and then no terminator is written).
int SNPrintf(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

}
