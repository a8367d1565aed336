#include "engine/resources/FontXmlValues.h"

#include "engine/text/NumberText.h"

#include <climits>
#include <cmath>

namespace Kest {

namespace {

bool OnlyBlanksFrom(const char16_t* p)
{
    while (*p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r' || *p == u'\v' || *p == u'\f')
        ++p;
    return *p == 0;
}

}

bool FontXmlNameIs(const StringT<char16_t>& name, const char* expected)
{
    int32_t i = 0;
    for (; expected[i] != 0; ++i) {
        if (i >= name.size())
            return false;
        char16_t a = name[i];
        char16_t b = static_cast<unsigned char>(expected[i]);
        if (a >= u'A' && a <= u'Z')
            a = static_cast<char16_t>(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z')
            b = static_cast<char16_t>(b - u'A' + u'a');
        if (a != b)
            return false;
    }
    return i == name.size();
}

int32_t ParseFontXmlInteger(const StringT<char16_t>& value)
{
    if (value.IsEmpty())
        return 0;
    const char16_t* end = nullptr;
    const int64_t number = WStrToLL(value.c_str(), &end, 0);
    if (end == value.c_str() || !OnlyBlanksFrom(end))
        return 0;
    if (number < INT32_MIN || number > INT32_MAX)
        return 0;
    return static_cast<int32_t>(number);
}

float ParseFontXmlFloat(const StringT<char16_t>& value)
{
    if (value.IsEmpty())
        return 0.0f;
    const char16_t* end = nullptr;
    const double number = WStrToD(value.c_str(), &end);
    if (end == value.c_str() || !OnlyBlanksFrom(end))
        return 0.0f;
    const float result = static_cast<float>(number);
    return std::isfinite(result) ? result : 0.0f;
}

StringT<char> NarrowFontXmlValue(const StringT<char16_t>& value)
{
    StringT<char> out;
    out.Reserve(value.size());
    for (char16_t unit : value)
        out.Append(static_cast<char>(unit & 0xFF));
    return out;
}

}
