#include "engine/locale/NumberAbbreviation.h"

#include "engine/locale/Localization.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace Kest {

namespace {

StringT<char16_t> Widen(const StringT<char>& digits)
{
    StringT<char16_t> wide;
    wide.Reserve(digits.size());
    for (char c : digits)
        wide.Append(static_cast<char16_t>(c));
    return wide;
}

}

StringT<char16_t> FormatAbbreviated(uint64_t value, const std::vector<StringT<char>>& keys, int32_t keptDigits,
                                    int32_t fractionDigits, int32_t groupSize)
{
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "%" PRIu64, value);
    const StringT<char> digits(buffer);
    if (keptDigits < 1 || fractionDigits < 1 || groupSize < 1 || keptDigits < groupSize)
        return Widen(digits);
    const int32_t excess = digits.size() - keptDigits;
    // Without keys there is no template to show a magnitude in.
    if (excess < 1 || keys.empty())
        return Widen(digits);
    const int32_t groups = std::min((excess + groupSize - 1) / groupSize, static_cast<int32_t>(keys.size()));
    const int32_t cut = groups * groupSize;
    const int32_t wholeLength = digits.size() - cut;
    StringT<char> text = digits.Left(wholeLength);
    StringT<char> fraction = digits.Substring(wholeLength, std::min(fractionDigits, cut));
    int32_t kept = fraction.size();
    while (kept > 0 && fraction[kept - 1] == '0')
        --kept;
    fraction = fraction.Left(kept);
    if (!fraction.IsEmpty()) {
        text.Append('.');
        text.Append(fraction);
    }
    return LocalizeString(keys[static_cast<size_t>(groups - 1)])
        .ReplaceAll(StringViewT<char16_t>(u"<amount>"), StringViewT<char16_t>(Widen(text)));
}

const std::vector<StringT<char>>& HudNumberAbbreviationKeys()
{
    static const std::vector<StringT<char>> keys {
        StringT<char>("Dialog_HUD_Thousand"),
        StringT<char>("Dialog_HUD_Million"),
        StringT<char>("Dialog_HUD_Billion"),
        StringT<char>("Dialog_HUD_Trillion"),
        StringT<char>("Dialog_HUD_Quadrillion"),
        StringT<char>("Dialog_HUD_Quintillion"),
    };
    return keys;
}

StringT<char16_t> FormatHudAmount(uint64_t value, int32_t keptDigits, int32_t fractionDigits)
{
    return FormatAbbreviated(value, HudNumberAbbreviationKeys(), keptDigits, fractionDigits, 3);
}

}
