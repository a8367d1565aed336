#pragma once

#include "engine/core/Metainfo.h"
#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace Kest {

// Identifies a typed resource: its type record (compared by address) and the
// djb2 hash of its name. The name itself is not kept, so two names of one type
// with the same hash denote the same resource; lookups never compare strings.
struct ResourceKey {
    const Metainfo* type { nullptr };
    uint32_t nameHash { 0 };

    ResourceKey() = default;
    ResourceKey(const Metainfo* keyType, uint32_t hash) : type(keyType), nameHash(hash) {}
    // Hashes the name up to its first zero byte, bytes taken as signed.
    ResourceKey(const Metainfo* keyType, const StringT<char>& name) : type(keyType), nameHash(HashText(name.c_str())) {}

    bool operator==(const ResourceKey& other) const { return type == other.type && nameHash == other.nameHash; }
    bool operator!=(const ResourceKey& other) const { return !(*this == other); }
    // An order for ordered maps: by type address, then by name hash.
    bool operator<(const ResourceKey& other) const
    {
        if (type != other.type)
            return std::less<const Metainfo*>()(type, other.type);
        return nameHash < other.nameHash;
    }
};

using ResourceKeySet = std::unordered_set<ResourceKey>;

}

template <>
struct std::hash<Kest::ResourceKey> {
    size_t operator()(const Kest::ResourceKey& key) const
    {
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(key.type) ^ key.nameHash);
    }
};
