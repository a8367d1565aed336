#pragma once

#include "engine/text/StringT.h"
#include "game/app/ProductType.h"

#include <memory>
#include <vector>

namespace Kest {

// The product types and the places where the player can obtain them. So far
// it holds what product descriptions need: the text key of each type.
class ItemSourcesRegistry {
public:
    struct Entry {
        ProductType type;
        // The description's text key; empty: the type has no description.
        StringT<char> textKey;
    };

    // The process-wide registry, made on first use. Making it installs it as
    // the source of product descriptions.
    static ItemSourcesRegistry& Instance();

    ItemSourcesRegistry(const ItemSourcesRegistry&) = delete;
    ItemSourcesRegistry& operator=(const ItemSourcesRegistry&) = delete;
    ~ItemSourcesRegistry();

    // The entry of the type, or null.
    const Entry* FindByProduct(ProductType type) const;

    // Adds the entry, or replaces the one of its type.
    void Add(Entry entry);
    void Clear() { m_entries.clear(); }

private:
    ItemSourcesRegistry();

    std::vector<Entry> m_entries;
};

}
