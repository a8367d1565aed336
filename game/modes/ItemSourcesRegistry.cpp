#include "game/modes/ItemSourcesRegistry.h"

namespace Kest {

ItemSourcesRegistry& ItemSourcesRegistry::Instance()
{
    static ItemSourcesRegistry registry;
    return registry;
}

ItemSourcesRegistry::ItemSourcesRegistry()
{
    ProductType::SetDescriptionKeyLookup([this](ProductType type) {
        const Entry* entry = FindByProduct(type);
        return entry != nullptr ? entry->textKey : StringT<char>();
    });
}

ItemSourcesRegistry::~ItemSourcesRegistry()
{
    ProductType::SetDescriptionKeyLookup(nullptr);
}

const ItemSourcesRegistry::Entry* ItemSourcesRegistry::FindByProduct(ProductType type) const
{
    for (const Entry& entry : m_entries)
        if (entry.type.GetId() == type.GetId())
            return &entry;
    return nullptr;
}

void ItemSourcesRegistry::Add(Entry entry)
{
    for (Entry& held : m_entries) {
        if (held.type.GetId() == entry.type.GetId()) {
            held = std::move(entry);
            return;
        }
    }
    m_entries.push_back(std::move(entry));
}

}
