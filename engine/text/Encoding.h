#pragma once

#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <cstdio>

namespace Kest {

// Conversions between UTF-8, UTF-16 and single-byte texts. All return a new
// string; an empty input gives an empty string; none throws except through
// the views built from the arguments.

// Decodes until the first invalid or truncated sequence and keeps what came
// before it. Characters above U+FFFF become surrogate pairs.
StringT<char16_t> Utf8ToWide(const char* text, int32_t length);
StringT<char16_t> Utf8ToWide(StringViewT<char> text);
// Encodes every unit; a valid surrogate pair becomes one four-byte sequence, a
// lone surrogate its own three bytes. Never fails.
StringT<char> WideToUtf8(const char16_t* text, int32_t length);
StringT<char> WideToUtf8(StringViewT<char16_t> text);
// Like Utf8ToWide, decoding with DecodeUtf8CodePoint.
StringT<char16_t> Utf8ToWideStrict(const char* text, int32_t length);
StringT<char16_t> Utf8ToWideStrict(StringViewT<char> text);
// Utf16ToUtf8String without an error text: stops at a broken surrogate pair.
StringT<char> WideToUtf8Strict(const StringT<char16_t>& text);
// ConvertUtf16ToUtf8 into a buffer of four bytes per unit. A null pointer or a
// negative length gives an empty string and the error "Invalid parameters.".
StringT<char> Utf16ToUtf8String(const char16_t* text, int32_t length, StringT<char>* errorText = nullptr);
// Writes the UTF-8 form of the units into the buffer and returns the bytes
// written. A high surrogate without its low surrogate stops with "Failed
// decoding"; too little room stops with "Failed encoding code point to UTF-8.".
// The error goes to errorText when given; bytes written before it stay.
int32_t ConvertUtf16ToUtf8(const char16_t* units, int32_t count, char* buffer, int32_t bufferSize,
                           StringT<char>* errorText = nullptr);

// Byte for unit without decoding: bytes are sign-extended (0x80..0xFF become
// 0xFF80..0xFFFF) and units cut to their low byte.
StringT<char16_t> WidenAscii(const char* text, int32_t length);
StringT<char16_t> WidenAscii(StringViewT<char> text);
StringT<char> NarrowAscii(const char16_t* text, int32_t length);
StringT<char> NarrowAscii(StringViewT<char16_t> text);

// Windows-1251 (Cyrillic) texts. Byte 0x98, undefined in the code page, reads
// as U+0000; a unit the code page lacks is written as the byte 0x00.
StringT<char16_t> Cp1251ToWide(const char* text, int32_t length);
StringT<char16_t> Cp1251ToWide(StringViewT<char> text);
StringT<char> WideToCp1251(const char16_t* text, int32_t length);
StringT<char> WideToCp1251(StringViewT<char16_t> text);
// The UTF-16 unit of a byte 0x80..0xFF, through the 128-entry table.
char16_t Cp1251HighByteToUnit(uint8_t byte);
// The byte for a unit: itself below 0x80, else 0x80 + the first table index
// holding it, else 0x00.
uint8_t UnitToCp1251Byte(char16_t unit);

// The standard one-to-four-byte UTF-8 decoder: returns the bytes used, or 0 for
// an invalid lead byte, a wrong continuation byte or too few bytes. Overlong
// forms are not rejected.
int32_t DecodeUtf8CodePoint(const uint8_t* bytes, int32_t available, uint32_t& codePoint);

// Single-character readers for the XML readers: one UTF-16 unit, or 0xFFFF with
// consumed 0 for invalid or incomplete input.
// A four-byte sequence gives the code point's low 16 bits (one unit per call).
char16_t DecodeUtf8Char(const uint8_t* bytes, int32_t available, int32_t& consumed);
// A surrogate pair gives the code point's low 16 bits (4 bytes); a lone low
// surrogate is invalid.
char16_t DecodeUtf16LEChar(const uint8_t* bytes, int32_t available, int32_t& consumed);
// A high surrogate is invalid; low surrogates pass unchanged.
char16_t DecodeUtf16BEChar(const uint8_t* bytes, int32_t available, int32_t& consumed);
char16_t DecodeCp1251Char(const uint8_t* bytes, int32_t available, int32_t& consumed);

// Single-character writers for the XML writer.
// One, two or three bytes per unit.
void WriteUtf8Char(char16_t unit, FILE* file);
// Two bytes, low byte first (the reference runtime's fputwc on a binary file).
void WriteUtf16LEChar(char16_t unit, FILE* file);
// Two bytes, high byte first.
void WriteUtf16BEChar(char16_t unit, FILE* file);
// One byte as UnitToCp1251Byte gives it.
void WriteCp1251Char(char16_t unit, FILE* file);

// 2 * count lowercase hex digits, high nibble first; count <= 0 gives "".
StringT<char> HexEncode(const void* bytes, int32_t count);
// RFC 4648 Base64 with "=" padding and no line breaks; count <= 0 gives "".
StringT<char> Base64Encode(const void* bytes, int32_t count);
// The standard alphabet "A".."Z", "a".."z", "0".."9", "+", "/".
extern const char* const Base64Alphabet;

}
