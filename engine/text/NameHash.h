#pragma once

#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>

namespace Kest {

// The djb2 hash that names are keyed by everywhere (resources, sequences,
// shader paths, extension and uniform names): h = 5381, then h = h * 33 + byte
// with the byte taken as a signed character, modulo 2^32 — the same as
// HashText, over an explicit length. foldCase lowers ASCII letters first.
constexpr uint32_t HashNameByte(uint32_t hash, char c)
{
    return hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}

constexpr uint32_t HashName(const char* text, size_t length, bool foldCase = false)
{
    uint32_t hash = 5381u;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (foldCase && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        hash = HashNameByte(hash, c);
    }
    return hash;
}

// The same over a zero-terminated name.
constexpr uint32_t HashName(const char* text)
{
    uint32_t hash = 5381u;
    for (; *text; ++text)
        hash = HashNameByte(hash, *text);
    return hash;
}

inline uint32_t HashName(const StringT<char>& name, bool foldCase = false)
{
    return HashName(name.data(), static_cast<size_t>(name.size()), foldCase);
}

// The same recurrence with each byte taken as unsigned (0..255), for the few
// keys whose hash is defined that way. It differs from HashName only for
// names with bytes from 0x80 up (any non-ASCII UTF-8): never mix the two on
// one key space.
constexpr uint32_t HashNameUnsignedBytes(const char* text, size_t length)
{
    uint32_t hash = 5381u;
    for (size_t i = 0; i < length; ++i)
        hash = hash * 33u + static_cast<uint32_t>(static_cast<unsigned char>(text[i]));
    return hash;
}

constexpr uint32_t HashNameUnsignedBytes(const char* text)
{
    uint32_t hash = 5381u;
    for (; *text; ++text)
        hash = hash * 33u + static_cast<uint32_t>(static_cast<unsigned char>(*text));
    return hash;
}

}
