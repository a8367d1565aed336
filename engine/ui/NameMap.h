#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <unordered_map>

namespace Kest {

// The hash that layouts and panels key their name maps with: h = h * 33 + c
// over the name's bytes taken as signed, starting at 5381.
struct LayoutNameHash {
    size_t operator()(const StringT<char>& name) const
    {
        uint32_t h = 5381;
        for (char c : name)
            h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        return h;
    }
};

template<class Value>
using NameMap = std::unordered_map<StringT<char>, Value, LayoutNameHash>;

}
