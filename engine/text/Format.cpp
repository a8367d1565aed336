#include "engine/text/Format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Kest {

namespace {

enum class LengthModifier { Default, Char, Short, Long, LongLong };

// Widths beyond this come only from a broken format; they are cut so that a
// typo cannot ask for gigabytes of padding.
constexpr int32_t MaxFieldWidth = 4096;

class WideWriter {
public:
    explicit WideWriter(StringT<char16_t>& output) : m_output(output) {}

    void Put(char16_t unit)
    {
        m_output.Append(unit);
        ++m_written;
    }
    void Put(const char16_t* units, int32_t count)
    {
        m_output.Append(units, count);
        m_written += count;
    }
    void Repeat(char16_t unit, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Put(unit);
    }
    void PutAscii(const char* text)
    {
        for (; *text; ++text)
            Put(static_cast<char16_t>(*text));
    }
    int32_t Written() const { return m_written; }

private:
    StringT<char16_t>& m_output;
    int32_t m_written { 0 };
};

// Digits of an unsigned value in a base, lowest first, into the end of buffer;
// returns the first digit.
char16_t* Digits(uint64_t value, unsigned base, bool upper, char16_t* bufferEnd)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char16_t* p = bufferEnd;
    do {
        *--p = static_cast<char16_t>(digits[value % base]);
        value /= base;
    } while (value);
    return p;
}

int64_t SignedArgument(LengthModifier length, va_list& arguments)
{
    switch (length) {
    case LengthModifier::LongLong:
        return va_arg(arguments, long long);
    case LengthModifier::Char:
        return static_cast<int8_t>(va_arg(arguments, int));
    case LengthModifier::Short:
        return static_cast<int16_t>(va_arg(arguments, int));
    default:
        // "l" is 32 bits, as long is on the reference platform.
        return va_arg(arguments, int);
    }
}

uint64_t UnsignedArgument(LengthModifier length, va_list& arguments)
{
    switch (length) {
    case LengthModifier::LongLong:
        return va_arg(arguments, unsigned long long);
    case LengthModifier::Char:
        return static_cast<uint8_t>(va_arg(arguments, unsigned));
    case LengthModifier::Short:
        return static_cast<uint16_t>(va_arg(arguments, unsigned));
    default:
        return va_arg(arguments, unsigned);
    }
}

// Integer part, then at most `precision` truncated decimals without trailing
// zeros. Game texts rely on the truncation (0.999 with two decimals is 0.99).
void PutFixed(WideWriter& out, double value, int32_t precision)
{
    if (std::isnan(value)) {
        out.PutAscii("nan");
        return;
    }
    if (value < 0)
        out.Put(u'-');
    if (std::isinf(value)) {
        out.PutAscii("inf");
        return;
    }
    double integral = 0;
    double fraction = std::modf(std::fabs(value), &integral);
    char16_t buffer[32];
    if (integral < 18446744073709551616.0) {
        char16_t* first = Digits(static_cast<uint64_t>(integral), 10, false, buffer + 32);
        out.Put(first, static_cast<int32_t>(buffer + 32 - first));
    } else {
        char text[400];
        std::snprintf(text, sizeof(text), "%.0f", integral);
        out.PutAscii(text);
    }
    if (precision == 0)
        return;
    int32_t p = precision < 0 ? 6 : precision;
    if (p > 18)
        p = 18; // 10^p must stay exact in 64 bits
    double scale = 1;
    for (int32_t i = 0; i < p; ++i)
        scale *= 10;
    uint64_t decimals = static_cast<uint64_t>(fraction * scale);
    char16_t digits[20];
    for (int32_t i = p - 1; i >= 0; --i) {
        digits[i] = static_cast<char16_t>(u'0' + decimals % 10);
        decimals /= 10;
    }
    int32_t kept = p;
    while (kept > 0 && digits[kept - 1] == u'0')
        --kept;
    if (kept > 0) {
        out.Put(u'.');
        out.Put(digits, kept);
    }
}

int32_t ReadNumber(const char16_t*& f)
{
    int32_t value = 0;
    while (*f >= u'0' && *f <= u'9') {
        if (value < MaxFieldWidth)
            value = value * 10 + (*f - u'0');
        ++f;
    }
    return value < MaxFieldWidth ? value : MaxFieldWidth;
}

}

StringT<char> VFormat(const char* format, va_list arguments)
{
    char local[2048];
    va_list again;
    va_copy(again, arguments);
    int length = std::vsnprintf(local, sizeof(local), format, arguments);
    StringT<char> result;
    if (length >= 0 && length < static_cast<int>(sizeof(local))) {
        result.Assign(local, length);
    } else if (length > 0 && length <= StringT<char>::MaxSize) {
        // Long texts are formatted a second time straight into the result.
        result.Resize(length);
        std::vsnprintf(result.data(), static_cast<size_t>(length) + 1, format, again);
    }
    va_end(again);
    return result;
}

StringT<char> StringFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    StringT<char> result = VFormat(format, arguments);
    va_end(arguments);
    return result;
}

StringT<char16_t> VFormatW(const char16_t* format, va_list arguments)
{
    StringT<char16_t> result;
    FormatWide(result, format, arguments);
    return result;
}

StringT<char16_t> StringFormatW(const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    StringT<char16_t> result = VFormatW(format, arguments);
    va_end(arguments);
    return result;
}

int32_t FormatWide(StringT<char16_t>& output, const char16_t* format, va_list arguments)
{
    WideWriter out(output);
    if (!format)
        return 0;
    va_list args;
    va_copy(args, arguments);
    int32_t result = -1;
    const char16_t* f = format;
    for (;;) {
        if (*f == 0) {
            result = out.Written();
            break;
        }
        if (*f != u'%') {
            out.Put(*f++);
            continue;
        }
        ++f;
        if (*f == u'%') {
            out.Put(u'%');
            ++f;
            continue;
        }
        char16_t pad = u' ';
        if (*f == u'0') {
            pad = u'0';
            ++f;
        }
        int32_t width = ReadNumber(f);
        int32_t precision = -1;
        if (*f == u'.') {
            ++f;
            precision = ReadNumber(f);
        }
        LengthModifier length = LengthModifier::Default;
        if (*f == u'h') {
            ++f;
            length = LengthModifier::Short;
            if (*f == u'h') {
                ++f;
                length = LengthModifier::Char;
            }
        } else if (*f == u'l') {
            ++f;
            length = LengthModifier::Long;
            if (*f == u'l') {
                ++f;
                length = LengthModifier::LongLong;
            }
        } else if (*f == u'I') {
            if (f[1] != u'6' || f[2] != u'4')
                break;
            f += 3;
            length = LengthModifier::LongLong;
        }
        char16_t digits[72];
        char16_t* const digitsEnd = digits + 72;
        const char16_t letter = *f++;
        switch (letter) {
        case u'd':
        case u'i': {
            int64_t value = SignedArgument(length, args);
            uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
            char16_t* first = Digits(magnitude, 10, false, digitsEnd);
            int32_t count = static_cast<int32_t>(digitsEnd - first);
            int32_t field = width;
            // The sign goes first and takes one column; padding of either kind
            // stands between it and the digits.
            if (value < 0) {
                out.Put(u'-');
                --field;
            }
            out.Repeat(pad, field - count);
            out.Put(first, count);
            break;
        }
        case u'u': {
            char16_t* first = Digits(UnsignedArgument(length, args), 10, false, digitsEnd);
            int32_t count = static_cast<int32_t>(digitsEnd - first);
            out.Repeat(pad, width - count);
            out.Put(first, count);
            break;
        }
        case u'x':
        case u'X':
        case u'o': {
            char16_t* first = Digits(UnsignedArgument(length, args), letter == u'o' ? 8 : 16, letter == u'X', digitsEnd);
            out.Put(first, static_cast<int32_t>(digitsEnd - first));
            break;
        }
        case u'c': {
            unsigned value = static_cast<unsigned>(va_arg(args, int));
            out.Put(static_cast<char16_t>(length == LengthModifier::Long ? (value & 0xFFFF) : (value & 0xFF)));
            break;
        }
        case u's':
        case u'S':
            if (letter == u's' && length == LengthModifier::Short) {
                const char* text = va_arg(args, const char*);
                if (!text) {
                    out.PutAscii("(null)");
                    break;
                }
                for (; *text; ++text)
                    out.Put(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(*text))));
            } else {
                const char16_t* text = va_arg(args, const char16_t*);
                if (!text) {
                    out.PutAscii("(null)");
                    break;
                }
                out.Put(text, SafeWcsLen(text));
            }
            break;
        case u'f':
        case u'g':
            PutFixed(out, va_arg(args, double), precision);
            break;
        case u'p': {
            uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(args, void*));
            out.Put(u"0x", 2);
            char16_t* first = Digits(value, 16, false, digitsEnd);
            out.Put(first, static_cast<int32_t>(digitsEnd - first));
            break;
        }
        default:
            goto failed;
        }
    }
failed:
    va_end(args);
    return result;
}

int SNPrintf(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    int length = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    if (length >= 0 && static_cast<size_t>(length) >= size && size > 0) {
        // The legacy contract fills the whole buffer without a terminator and
        // reports -1 unless the text fits exactly.
        StringT<char> full = VFormat(format, again);
        std::memcpy(buffer, full.data(), size);
        if (static_cast<size_t>(length) > size)
            length = -1;
    }
    va_end(again);
    return length;
}

}
