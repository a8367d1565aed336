#pragma once

#include "engine/json/Forward.h"
#include "game/app/ProductTypeInfo.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Kest {

// Process-wide descriptions of the product types, filled at start-up by the
// product types loader. Until then every lookup yields empty descriptions.
// No lock: registration and lookups run on the main thread.
class ProductTypeRegistry {
public:
    using EntryMap = std::unordered_map<int32_t, std::unique_ptr<ProductTypeInfo>>;
    // djb2 of the lower-cased name -> type id.
    using NameIndexMap = std::unordered_map<uint32_t, int32_t>;

    // The entry of the id, created with empty texts when it does not exist yet.
    static ProductTypeInfo* GetOrCreateInfo(int32_t id);

    // Registers one element of the product types list: its "name" (as written)
    // gives the id; an existing entry is updated in place, so live handles see
    // the new texts. Returns the entry.
    static ProductTypeInfo* Register(const JsonObject* element);

    static EntryMap& GetEntries();
    static NameIndexMap& GetNameIndex();
};

}
