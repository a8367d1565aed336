#include "engine/text/NumberText.h"

#include "engine/text/Format.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <type_traits>

namespace Kest {

namespace {

// Digits from the lowest upwards; the magnitude is taken in unsigned
// arithmetic so the most negative value needs no special case.
template <typename Char, typename Int>
StringT<Char> IntegerText(Int value)
{
    using Unsigned = std::make_unsigned_t<Int>;
    Char buffer[24];
    Char* p = buffer + 24;
    *--p = 0;
    Unsigned magnitude = value < 0 ? Unsigned(0) - static_cast<Unsigned>(value) : static_cast<Unsigned>(value);
    do {
        *--p = static_cast<Char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--p = '-';
    return StringT<Char>(p, static_cast<int32_t>(buffer + 23 - p));
}

template <typename Result, int MaxDigits, bool NoMinus, typename Char>
Result ParseLenient(StringViewT<Char> text)
{
    using Unsigned = std::make_unsigned_t<Result>;
    StringViewT<Char> rest = text.TrimLeft();
    const int32_t length = rest.size();
    if (length == 0)
        return 0;
    int32_t i = 0;
    bool negative = false;
    if (rest[0] == '+') {
        i = 1;
    } else if (rest[0] == '-') {
        if (NoMinus)
            return 0;
        negative = true;
        i = 1;
    }
    // Accumulates in the result's width; values past its range wrap.
    Unsigned value = 0;
    int digits = 0;
    for (; i < length && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        if (++digits > MaxDigits)
            return 0;
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(rest[i] - '0'));
    }
    return static_cast<Result>(negative ? Unsigned(0) - value : value);
}

// The characters a C number conversion can consume: the wide conversions copy
// them to a narrow buffer for the C library, which then decides where the
// number ends.
inline bool MayBelongToNumber(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.'
        || c == u'+' || c == u'-' || c == u'(' || c == u')' || c == u'_';
}

// Runs a narrow C conversion on a UTF-16 text. Leading white space is skipped
// by the wide test first, so the C library sees the number only.
template <typename Result, typename Convert>
Result ConvertWide(const char16_t* text, const char16_t** end, Convert convert)
{
    if (!text) {
        if (end)
            *end = text;
        return 0;
    }
    const char16_t* start = text;
    while (IsSpaceW(*start))
        ++start;
    int32_t length = 0;
    while (MayBelongToNumber(start[length]))
        ++length;
    char local[128];
    StringT<char> heap;
    char* narrow = local;
    if (length >= static_cast<int32_t>(sizeof(local))) {
        heap.Resize(length);
        narrow = heap.data();
    }
    for (int32_t i = 0; i < length; ++i)
        narrow[i] = static_cast<char>(start[i]);
    narrow[length] = 0;
    char* stop = narrow;
    Result value = convert(narrow, &stop);
    if (end)
        *end = stop == narrow ? text : start + (stop - narrow);
    return value;
}

// strtoll narrowed to the reference runtime's 32-bit long.
inline int32_t ClampToLong(long long value)
{
    if (value > INT32_MAX) {
        errno = ERANGE;
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        errno = ERANGE;
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

}

StringT<char> IntToString(int32_t value) { return IntegerText<char>(value); }
StringT<char> Int64ToString(int64_t value) { return IntegerText<char>(value); }
StringT<char16_t> IntToWString(int32_t value) { return IntegerText<char16_t>(value); }
StringT<char16_t> Int64ToWString(int64_t value) { return IntegerText<char16_t>(value); }

StringT<char> ToString(int32_t value) { return IntegerText<char>(value); }
StringT<char> ToString(int64_t value) { return IntegerText<char>(value); }

StringT<char> ToString(float value)
{
    char buffer[33] = {};
    SNPrintf(buffer, 32, "%f", static_cast<double>(value));
    // The legacy snprintf leaves no terminator when the text fills the buffer.
    buffer[31] = 0;
    return StringT<char>(buffer);
}

bool TryParseInt64(const char* text, int64_t& value)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* stop = nullptr;
    long long parsed = std::strtoll(text, &stop, 0);
    value = parsed;
    // A text without any digits (blank ones included) is not a number.
    if (stop == text)
        return false;
    return (*stop == 0 || IsSpace(*stop)) && errno == 0;
}

bool TryParseInt64(const StringT<char>& text, int64_t& value)
{
    return TryParseInt64(text.c_str(), value);
}

int32_t ParseInt(StringViewT<char> text) { return ParseLenient<int32_t, 10, false>(text); }
int32_t ParseIntW(StringViewT<char16_t> text) { return ParseLenient<int32_t, 10, false>(text); }
int64_t ParseInt64(StringViewT<char> text) { return ParseLenient<int64_t, 19, false>(text); }
uint32_t ParseUInt(StringViewT<char> text) { return ParseLenient<uint32_t, 10, true>(text); }
uint32_t ParseUIntW(StringViewT<char16_t> text) { return ParseLenient<uint32_t, 10, true>(text); }

float ParseFloat(const StringT<char>& text)
{
    errno = 0;
    float value = std::strtof(text.c_str(), nullptr);
    return errno ? 0.0f : value;
}

float ParseFloatW(const StringT<char16_t>& text)
{
    errno = 0;
    float value = WStrToF(text.c_str(), nullptr);
    return errno ? 0.0f : value;
}

int32_t ToIntStrict(const StringT<char>& text)
{
    if (text.empty())
        return 0;
    errno = 0;
    const char* stop = nullptr;
    int32_t value = StrToL(text.c_str(), &stop, 0);
    if (errno || (*stop != 0 && !IsSpace(*stop)))
        return 0;
    return value;
}

int32_t ToIntStrictW(const StringT<char16_t>& text)
{
    if (text.empty())
        return 0;
    errno = 0;
    const char16_t* stop = nullptr;
    int32_t value = WStrToL(text.c_str(), &stop, 0);
    if (errno || (*stop != 0 && !IsSpaceW(*stop)))
        return 0;
    return value;
}

float ToFloatStrict(const StringT<char>& text)
{
    if (text.empty())
        return 0;
    errno = 0;
    char* stop = nullptr;
    float value = std::strtof(text.c_str(), &stop);
    if (errno || (*stop != 0 && !IsSpace(*stop)))
        return 0;
    return value;
}

float ToFloatStrictW(const StringT<char16_t>& text)
{
    if (text.empty())
        return 0;
    errno = 0;
    const char16_t* stop = nullptr;
    float value = WStrToF(text.c_str(), &stop);
    if (errno || (*stop != 0 && !IsSpaceW(*stop)))
        return 0;
    return value;
}

int32_t WStrToL(const char16_t* text, const char16_t** end, int base)
{
    long long value = ConvertWide<long long>(text, end, [base](const char* s, char** stop) {
        return std::strtoll(s, stop, base);
    });
    return ClampToLong(value);
}

int64_t WStrToLL(const char16_t* text, const char16_t** end, int base)
{
    return ConvertWide<long long>(text, end, [base](const char* s, char** stop) {
        return std::strtoll(s, stop, base);
    });
}

float WStrToF(const char16_t* text, const char16_t** end)
{
    return ConvertWide<float>(text, end, [](const char* s, char** stop) { return std::strtof(s, stop); });
}

double WStrToD(const char16_t* text, const char16_t** end)
{
    return ConvertWide<double>(text, end, [](const char* s, char** stop) { return std::strtod(s, stop); });
}

int32_t StrToL(const char* text, const char** end, int base)
{
    char* stop = nullptr;
    long long value = std::strtoll(text, &stop, base);
    if (end)
        *end = stop;
    return ClampToLong(value);
}

}
