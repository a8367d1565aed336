#include "engine/text/CharUtils.h"

#include <cstring>

namespace Kest {

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsSpaceW(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    switch (c) {
    case 0x00A0: // no-break space
    case 0x1680: // ogham space mark
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
    case 0x202F: // narrow no-break space
    case 0x205F: // medium mathematical space
    case 0x3000: // ideographic space
        return true;
    default:
        // En quad .. zero-width space: the reference runtime counts U+200B too.
        return c >= 0x2000 && c <= 0x200B;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDigitW(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlphaW(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
char16_t ToLowerW(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
char16_t ToUpperW(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

namespace {

inline unsigned Unit(char c) { return static_cast<unsigned char>(c); }
inline unsigned Unit(char16_t c) { return c; }
inline unsigned LowerUnit(char c) { return Unit(ToLower(c)); }
inline unsigned LowerUnit(char16_t c) { return ToLowerW(c); }

template <typename T>
int Compare(const T* first, const T* second)
{
    for (;; ++first, ++second) {
        unsigned a = Unit(*first);
        unsigned b = Unit(*second);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
}

template <typename T>
int CompareNoCase(const T* first, const T* second, int64_t count)
{
    for (int64_t i = 0; i < count; ++i, ++first, ++second) {
        unsigned a = LowerUnit(*first);
        unsigned b = LowerUnit(*second);
        if (a != b || a == 0)
            return static_cast<int>(a) - static_cast<int>(b);
    }
    return 0;
}

}

int StrCmp(const char* first, const char* second) { return Compare(first, second); }
int WStrCmp(const char16_t* first, const char16_t* second) { return Compare(first, second); }
int StrICmp(const char* first, const char* second) { return CompareNoCase(first, second, INT64_MAX); }
int WStrICmp(const char16_t* first, const char16_t* second) { return CompareNoCase(first, second, INT64_MAX); }
int StrNICmp(const char* first, const char* second, int32_t count) { return CompareNoCase(first, second, count); }
int WStrNICmp(const char16_t* first, const char16_t* second, int32_t count) { return CompareNoCase(first, second, count); }

int32_t SafeStrLen(const char* text)
{
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

int32_t SafeWcsLen(const char16_t* text)
{
    return text ? static_cast<int32_t>(WStrLen(text)) : 0;
}

size_t WStrLen(const char16_t* text)
{
    size_t count = 0;
    while (text[count])
        ++count;
    return count;
}

}
