#pragma once

#include <cstddef>
#include <cstdint>

namespace Kest {

// djb2 (start 5381, hash x 33 + byte, 32-bit) over the bytes of a name. Used
// for extension names and the string-keyed tables of the renderer.
constexpr uint32_t HashName(const char* text, size_t length)
{
    uint32_t hash = 5381u;
    for (size_t i = 0; i < length; ++i)
        hash = hash * 33u + static_cast<uint8_t>(text[i]);
    return hash;
}

// The same over a zero-terminated name.
constexpr uint32_t HashName(const char* text)
{
    uint32_t hash = 5381u;
    for (; *text; ++text)
        hash = hash * 33u + static_cast<uint8_t>(*text);
    return hash;
}

// The key of a uniform value: the name is hashed up to its first "[", so an
// array uniform is found under its name without the index GL reports.
constexpr uint32_t HashUniformName(const char* text)
{
    uint32_t hash = 5381u;
    for (; *text && *text != '['; ++text)
        hash = hash * 33u + static_cast<uint8_t>(*text);
    return hash;
}

}
