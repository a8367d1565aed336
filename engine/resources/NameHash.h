#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// The djb2 hash that resource and sequence names are keyed by: h = 5381, then
// h = h * 33 + byte, bytes taken as signed characters, modulo 2^32.
inline uint32_t HashName(const char* text, int32_t length, bool foldCase = false)
{
    uint32_t hash = 5381;
    for (int32_t i = 0; i < length; ++i) {
        char c = text[i];
        if (foldCase && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    return hash;
}

inline uint32_t HashName(const StringT<char>& name, bool foldCase = false)
{
    return HashName(name.data(), name.size(), foldCase);
}

}
