#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <cctype>
#include <cstdlib>

namespace Kest {

// One channel of an "RRGGBBAA" colour text as 0..1: channel k is the two
// hexadecimal digits at 2k and 2k + 1 over 255. Script and animation data
// write full intensity as "01" as well as "FF", so the value 1 reads as 1.0.
// A channel past the end of the text, or two characters that are not both
// hexadecimal digits, give -1/255 (callers clamp).
inline float ParseColorChannel(const StringT<char>& text, int32_t channel)
{
    long value = -1;
    if (channel >= 0 && channel < text.Size() / 2) {
        const char digits[3] = { text[2 * channel], text[2 * channel + 1], 0 };
        char* end = nullptr;
        const long parsed = std::strtoul(digits, &end, 16);
        // Signs and blanks strtoul would accept are not digits here.
        const bool hex = std::isxdigit(static_cast<unsigned char>(digits[0]))
                         && std::isxdigit(static_cast<unsigned char>(digits[1]));
        if (hex && end == digits + 2)
            value = parsed;
    }
    return value == 1 ? 1.0f : static_cast<float>(value) / 255.0f;
}

}
