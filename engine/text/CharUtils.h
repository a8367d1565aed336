#pragma once

#include <cstddef>
#include <cstdint>

namespace Kest {

// Character classes and case of the C runtime's default locale, which the
// program never changes: only A to Z and a to z change case. The wide forms
// work on UTF-16 units and stand in for the C library's wchar_t functions.

// Narrow white space: tab, line feed, vertical tab, form feed, carriage
// return, blank. Bytes 0x80..0xFF are never white space.
bool IsSpace(char c);
// Wide white space as the reference runtime classifies UTF-16 units: the
// narrow set plus the no-break space, the Unicode space separators and the
// line and paragraph separators.
bool IsSpaceW(char16_t c);
bool IsDigit(char c);
bool IsDigitW(char16_t c);
bool IsAlpha(char c);
bool IsAlphaW(char16_t c);
// Value of a hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
int HexDigit(char c);

char ToLower(char c);
char ToUpper(char c);
char16_t ToLowerW(char16_t c);
char16_t ToUpperW(char16_t c);

// Ordinal comparison by unsigned character value: -1, 0 or 1.
int StrCmp(const char* first, const char* second);
int WStrCmp(const char16_t* first, const char16_t* second);
// Case-insensitive comparison (ASCII letters folded to lower case): negative,
// 0 or positive.
int StrICmp(const char* first, const char* second);
int WStrICmp(const char16_t* first, const char16_t* second);
// At most count characters.
int StrNICmp(const char* first, const char* second, int32_t count);
int WStrNICmp(const char16_t* first, const char16_t* second, int32_t count);

// Length of a zero-terminated text; 0 for null.
int32_t SafeStrLen(const char* text);
int32_t SafeWcsLen(const char16_t* text);
// Length without the null check, counted in size_t (may exceed 32 bits).
size_t WStrLen(const char16_t* text);

}
