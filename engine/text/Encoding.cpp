#include "engine/text/Encoding.h"

#include <cstring>

namespace Kest {

namespace {

// Windows-1251 units for the bytes 0x80..0xFF. 0x98 is undefined in the code
// page and reads as U+0000.
const char16_t Cp1251Table[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

constexpr char16_t InvalidUnit = 0xFFFF;

inline bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
inline bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends a code point as UTF-16: one unit, or a surrogate pair above U+FFFF.
inline char16_t* PutUtf16(char16_t* out, uint32_t codePoint)
{
    if (codePoint < 0x10000) {
        *out++ = static_cast<char16_t>(codePoint);
    } else {
        codePoint -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
    return out;
}

// One to four UTF-8 bytes for a code point up to 0x10FFFF (the caller checks).
inline char* PutUtf8(char* out, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

inline int32_t Utf8Length(uint32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// Shared loop of both UTF-8 decoders. The lenient one also stops at U+FFFF,
// the value its single-character reader uses for "invalid".
StringT<char16_t> DecodeUtf8(const char* text, int32_t length, bool stopAtFFFF)
{
    StringT<char16_t> result;
    if (!text || length <= 0)
        return result;
    // A UTF-8 text never has more UTF-16 units than bytes (a four-byte
    // character gives two units), so one sizing is enough.
    result.Resize(length);
    char16_t* const start = result.data();
    char16_t* out = start;
    const uint8_t* in = reinterpret_cast<const uint8_t*>(text);
    const uint8_t* const inEnd = in + length;
    while (in < inEnd) {
        // Runs of ASCII are the common case in game text and paths.
        if (*in < 0x80) {
            *out++ = *in++;
            continue;
        }
        uint32_t codePoint = 0;
        int32_t used = DecodeUtf8CodePoint(in, static_cast<int32_t>(inEnd - in), codePoint);
        if (used == 0 || codePoint > 0x10FFFF || (stopAtFFFF && codePoint == 0xFFFF))
            break;
        in += used;
        out = PutUtf16(out, codePoint);
    }
    result.Resize(static_cast<int32_t>(out - start));
    return result;
}

void SetError(StringT<char>* errorText, const char* message)
{
    if (errorText)
        *errorText = message;
}

}

const char* const Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int32_t DecodeUtf8CodePoint(const uint8_t* bytes, int32_t available, uint32_t& codePoint)
{
    if (!bytes || available < 1)
        return 0;
    uint8_t lead = bytes[0];
    int32_t length;
    uint32_t value;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    for (int32_t i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i]))
            return 0;
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    codePoint = value;
    return length;
}

char16_t DecodeUtf8Char(const uint8_t* bytes, int32_t available, int32_t& consumed)
{
    uint32_t codePoint = 0;
    int32_t used = DecodeUtf8CodePoint(bytes, available, codePoint);
    if (used == 0) {
        consumed = 0;
        return InvalidUnit;
    }
    consumed = used;
    return static_cast<char16_t>(codePoint & 0xFFFF);
}

char16_t DecodeUtf16LEChar(const uint8_t* bytes, int32_t available, int32_t& consumed)
{
    consumed = 0;
    if (!bytes || available < 2)
        return InvalidUnit;
    uint32_t unit = bytes[0] | (bytes[1] << 8);
    if (IsLowSurrogate(unit))
        return InvalidUnit;
    if (IsHighSurrogate(unit)) {
        if (available < 4)
            return InvalidUnit;
        uint32_t second = bytes[2] | (bytes[3] << 8);
        if (!IsLowSurrogate(second))
            return InvalidUnit;
        consumed = 4;
        uint32_t codePoint = ((unit - 0xD800) << 10) + (second - 0xDC00) + 0x10000;
        return static_cast<char16_t>(codePoint & 0xFFFF);
    }
    consumed = 2;
    return static_cast<char16_t>(unit);
}

char16_t DecodeUtf16BEChar(const uint8_t* bytes, int32_t available, int32_t& consumed)
{
    consumed = 0;
    if (!bytes || available < 2)
        return InvalidUnit;
    uint32_t unit = (bytes[0] << 8) | bytes[1];
    if (IsHighSurrogate(unit))
        return InvalidUnit;
    consumed = 2;
    return static_cast<char16_t>(unit);
}

char16_t DecodeCp1251Char(const uint8_t* bytes, int32_t available, int32_t& consumed)
{
    if (!bytes || available < 1) {
        consumed = 0;
        return InvalidUnit;
    }
    consumed = 1;
    return bytes[0] < 0x80 ? bytes[0] : Cp1251Table[bytes[0] - 0x80];
}

char16_t Cp1251HighByteToUnit(uint8_t byte)
{
    return byte < 0x80 ? byte : Cp1251Table[byte - 0x80];
}

uint8_t UnitToCp1251Byte(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<uint8_t>(unit);
    for (int i = 0; i < 128; ++i)
        if (Cp1251Table[i] == unit)
            return static_cast<uint8_t>(0x80 + i);
    return 0;
}

void WriteUtf8Char(char16_t unit, FILE* file)
{
    char bytes[4];
    char* end = PutUtf8(bytes, unit);
    for (char* p = bytes; p < end; ++p)
        std::fputc(static_cast<unsigned char>(*p), file);
}

void WriteUtf16LEChar(char16_t unit, FILE* file)
{
    std::fputc(unit & 0xFF, file);
    std::fputc(unit >> 8, file);
}

void WriteUtf16BEChar(char16_t unit, FILE* file)
{
    std::fputc(unit >> 8, file);
    std::fputc(unit & 0xFF, file);
}

void WriteCp1251Char(char16_t unit, FILE* file)
{
    std::fputc(UnitToCp1251Byte(unit), file);
}

StringT<char16_t> Utf8ToWide(const char* text, int32_t length)
{
    StringViewT<char> view(text, length);
    return DecodeUtf8(view.data(), view.size(), true);
}

StringT<char16_t> Utf8ToWide(StringViewT<char> text)
{
    return DecodeUtf8(text.data(), text.size(), true);
}

StringT<char16_t> Utf8ToWideStrict(const char* text, int32_t length)
{
    StringViewT<char> view(text, length);
    return DecodeUtf8(view.data(), view.size(), false);
}

StringT<char16_t> Utf8ToWideStrict(StringViewT<char> text)
{
    return DecodeUtf8(text.data(), text.size(), false);
}

StringT<char> WideToUtf8(const char16_t* text, int32_t length)
{
    return WideToUtf8(StringViewT<char16_t>(text, length));
}

StringT<char> WideToUtf8(StringViewT<char16_t> text)
{
    StringT<char> result;
    const int32_t count = text.size();
    if (count == 0 || !text.data())
        return result;
    // Three bytes per unit covers everything: a pair (two units) needs four.
    int64_t room = static_cast<int64_t>(count) * 3;
    if (room > StringT<char>::MaxSize)
        room = StringT<char>::MaxSize;
    result.Resize(static_cast<int32_t>(room));
    char* const start = result.data();
    char* const limit = start + room;
    char* out = start;
    const char16_t* in = text.data();
    const char16_t* const inEnd = in + count;
    while (in < inEnd) {
        uint32_t codePoint = *in++;
        if (codePoint < 0x80 && out < limit) {
            *out++ = static_cast<char>(codePoint);
            continue;
        }
        if (IsHighSurrogate(codePoint) && in < inEnd && IsLowSurrogate(*in))
            codePoint = ((codePoint - 0xD800) << 10) + (*in++ - 0xDC00) + 0x10000;
        if (limit - out < Utf8Length(codePoint))
            break; // beyond the largest string size
        out = PutUtf8(out, codePoint);
    }
    result.Resize(static_cast<int32_t>(out - start));
    return result;
}

int32_t ConvertUtf16ToUtf8(const char16_t* units, int32_t count, char* buffer, int32_t bufferSize,
                           StringT<char>* errorText)
{
    int32_t written = 0;
    if (!units || !buffer)
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t codePoint = units[i];
        if (IsHighSurrogate(codePoint)) {
            if (i + 1 >= count || !IsLowSurrogate(units[i + 1])) {
                SetError(errorText, "Failed decoding");
                return written;
            }
            codePoint = ((codePoint - 0xD800) << 10) + (units[++i] - 0xDC00) + 0x10000;
        }
        int32_t needed = Utf8Length(codePoint);
        if (codePoint > 0x10FFFF || bufferSize - written < needed) {
            SetError(errorText, "Failed encoding code point to UTF-8.");
            return written;
        }
        PutUtf8(buffer + written, codePoint);
        written += needed;
    }
    return written;
}

StringT<char> Utf16ToUtf8String(const char16_t* text, int32_t length, StringT<char>* errorText)
{
    StringT<char> result;
    if (!text || length < 0) {
        SetError(errorText, "Invalid parameters.");
        return result;
    }
    if (length == 0)
        return result;
    int64_t room = static_cast<int64_t>(length) * 4;
    if (room > StringT<char>::MaxSize)
        room = StringT<char>::MaxSize;
    result.Resize(static_cast<int32_t>(room));
    int32_t written = ConvertUtf16ToUtf8(text, length, result.data(), static_cast<int32_t>(room), errorText);
    result.Resize(written);
    return result;
}

StringT<char> WideToUtf8Strict(const StringT<char16_t>& text)
{
    return Utf16ToUtf8String(text.data(), text.size(), nullptr);
}

namespace {

// One output unit per input unit: the single-byte code pages and the ASCII
// narrowing and widening all convert this way.
template <typename Out, typename In, typename Map>
StringT<Out> MapEachUnit(StringViewT<In> text, Map map)
{
    StringT<Out> result;
    if (text.empty() || !text.data())
        return result;
    result.Resize(text.size());
    Out* out = result.data();
    for (In c : text)
        *out++ = map(c);
    return result;
}

}

StringT<char16_t> WidenAscii(const char* text, int32_t length)
{
    return WidenAscii(StringViewT<char>(text, length));
}

StringT<char16_t> WidenAscii(StringViewT<char> text)
{
    return MapEachUnit<char16_t>(text, [](char c) { return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c))); });
}

StringT<char> NarrowAscii(const char16_t* text, int32_t length)
{
    return NarrowAscii(StringViewT<char16_t>(text, length));
}

StringT<char> NarrowAscii(StringViewT<char16_t> text)
{
    return MapEachUnit<char>(text, [](char16_t c) { return static_cast<char>(c & 0xFF); });
}

StringT<char16_t> Cp1251ToWide(const char* text, int32_t length)
{
    return Cp1251ToWide(StringViewT<char>(text, length));
}

StringT<char16_t> Cp1251ToWide(StringViewT<char> text)
{
    return MapEachUnit<char16_t>(text, [](char c) { return Cp1251HighByteToUnit(static_cast<uint8_t>(c)); });
}

StringT<char> WideToCp1251(const char16_t* text, int32_t length)
{
    return WideToCp1251(StringViewT<char16_t>(text, length));
}

StringT<char> WideToCp1251(StringViewT<char16_t> text)
{
    return MapEachUnit<char>(text, [](char16_t c) { return static_cast<char>(UnitToCp1251Byte(c)); });
}

StringT<char> HexEncode(const void* bytes, int32_t count)
{
    static const char digits[] = "0123456789abcdef";
    StringT<char> result;
    if (!bytes || count <= 0 || count > StringT<char>::MaxSize / 2)
        return result;
    result.Resize(count * 2);
    char* out = result.data();
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    for (int32_t i = 0; i < count; ++i) {
        *out++ = digits[in[i] >> 4];
        *out++ = digits[in[i] & 0x0F];
    }
    return result;
}

StringT<char> Base64Encode(const void* bytes, int32_t count)
{
    StringT<char> result;
    if (!bytes || count <= 0)
        return result;
    int64_t length = (static_cast<int64_t>(count) + 2) / 3 * 4;
    if (length > StringT<char>::MaxSize)
        return result;
    result.Resize(static_cast<int32_t>(length));
    char* out = result.data();
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    int32_t i = 0;
    for (; i + 2 < count; i += 3) {
        uint32_t group = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *out++ = Base64Alphabet[(group >> 18) & 0x3F];
        *out++ = Base64Alphabet[(group >> 12) & 0x3F];
        *out++ = Base64Alphabet[(group >> 6) & 0x3F];
        *out++ = Base64Alphabet[group & 0x3F];
    }
    if (count - i == 1) {
        uint32_t group = in[i] << 16;
        *out++ = Base64Alphabet[(group >> 18) & 0x3F];
        *out++ = Base64Alphabet[(group >> 12) & 0x3F];
        *out++ = '=';
        *out++ = '=';
    } else if (count - i == 2) {
        uint32_t group = (in[i] << 16) | (in[i + 1] << 8);
        *out++ = Base64Alphabet[(group >> 18) & 0x3F];
        *out++ = Base64Alphabet[(group >> 12) & 0x3F];
        *out++ = Base64Alphabet[(group >> 6) & 0x3F];
        *out++ = '=';
    }
    return result;
}

}
