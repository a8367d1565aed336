#pragma once

#include "engine/text/NameHash.h"

#include <cstdint>

namespace Kest {

// The key of a uniform value: the name is hashed up to its first "[", so an
// array uniform is found under its name without the index GL reports.
constexpr uint32_t HashUniformName(const char* text)
{
    uint32_t hash = 5381u;
    for (; *text && *text != '['; ++text)
        hash = HashNameByte(hash, *text);
    return hash;
}

}
