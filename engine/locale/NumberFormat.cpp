#include "engine/locale/NumberFormat.h"

#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/locale/CurrencyTexts.h"

#include <cmath>

namespace Kest {

namespace {

constexpr int64_t BigNumberCap = 99999999;

// Rounds in single precision, as the short forms always have: 999 999 rounded
// up reads "1000.0k", not "1.0M".
template <typename Round>
StringT<char16_t> Abbreviate(int64_t value, int64_t thousandsFrom, Round round)
{
    if (value >= 1000000)
        return FormatTenthsWithSuffix(static_cast<uint64_t>(static_cast<int64_t>(round(static_cast<float>(value) / 100000.0f))),
                                      GetMillionSuffix());
    if (value >= thousandsFrom)
        return FormatTenthsWithSuffix(static_cast<uint64_t>(static_cast<int64_t>(round(static_cast<float>(value) / 100.0f))),
                                      GetThousandSuffix());
    return Int64ToWString(value);
}

}

StringT<char16_t> FormatBigNumber(int64_t value, bool capped)
{
    if (value < 0)
        value = 0;
    if (value < 1000)
        return StringFormatW(u"%d", static_cast<int32_t>(value));
    if (value < 1000000)
        return StringFormatW(u"%d %03d", static_cast<int32_t>(value / 1000), static_cast<int32_t>(value % 1000));
    if (value < BigNumberCap)
        return StringFormatW(u"%d %03d %03d", static_cast<int32_t>(value / 1000000),
                             static_cast<int32_t>(value / 1000 % 1000), static_cast<int32_t>(value % 1000));
    if (capped)
        return StringT<char16_t>(u"99 999 999+");
    StringT<char16_t> text;
    do {
        const int32_t piece = static_cast<int32_t>(value % 1000);
        value /= 1000;
        text = StringFormatW(value > 0 ? u"%03d " : u"%d ", piece) + text;
    } while (value > 0);
    return text.Trim();
}

StringT<char16_t> FormatNumberGrouped(int64_t value)
{
    const StringT<char16_t>& separator = CurrencyTexts::GetGroupSeparator();
    // The magnitude is unsigned so that the most negative value has one too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    StringT<char16_t> text;
    if (magnitude < 1000) {
        text = StringFormatW(u"%llu", static_cast<unsigned long long>(magnitude));
    } else {
        // The highest group in full (above 10^9 it may hold more than three
        // digits), then every lower group as three digits.
        uint64_t divisor = 1000;
        while (divisor < 1000000000 && magnitude / divisor >= 1000)
            divisor *= 1000;
        text = StringFormatW(u"%llu", static_cast<unsigned long long>(magnitude / divisor));
        for (; divisor > 1; divisor /= 1000) {
            text += separator;
            text += StringFormatW(u"%03d", static_cast<int32_t>(magnitude / (divisor / 1000) % 1000));
        }
    }
    if (value < 0)
        return u"-" + text;
    return text;
}

StringT<char16_t> FormatTenthsWithSuffix(uint64_t tenths, const StringT<char16_t>& suffix)
{
    return StringFormatW(u"%llu.%llu", static_cast<unsigned long long>(tenths / 10),
                         static_cast<unsigned long long>(tenths % 10))
        + suffix;
}

StringT<char16_t> AbbreviateNumberUp(int64_t value)
{
    return Abbreviate(value, 1000, [](float x) { return std::ceil(x); });
}

StringT<char16_t> AbbreviateNumberDown(int64_t value)
{
    return Abbreviate(value, 10000, [](float x) { return std::floor(x); });
}

const StringT<char16_t>& GetThousandSuffix()
{
    static const StringT<char16_t> suffix(u"k");
    return suffix;
}

const StringT<char16_t>& GetMillionSuffix()
{
    static const StringT<char16_t> suffix(u"M");
    return suffix;
}

StringT<char> GetOSName()
{
    // The name reports have always carried, whatever the platform, so the
    // servers keep seeing one value.
    return StringT<char>("Windows 10");
}

}
