#include "game/app/ProductTypeRegistry.h"

#include "engine/json/JsonObject.h"
#include "engine/text/NameHash.h"

namespace Kest {

ProductTypeRegistry::EntryMap& ProductTypeRegistry::GetEntries()
{
    static EntryMap entries;
    return entries;
}

ProductTypeRegistry::NameIndexMap& ProductTypeRegistry::GetNameIndex()
{
    static NameIndexMap index;
    return index;
}

ProductTypeInfo* ProductTypeRegistry::GetOrCreateInfo(int32_t id)
{
    EntryMap& entries = GetEntries();
    auto found = entries.find(id);
    if (found != entries.end())
        return found->second.get();
    auto created = std::make_unique<ProductTypeInfo>(id);
    ProductTypeInfo* info = created.get();
    entries.emplace(id, std::move(created));
    return info;
}

ProductTypeInfo* ProductTypeRegistry::Register(const JsonObject* element)
{
    const JsonObjectCollection* members = element != nullptr ? element->AsObject() : nullptr;
    const StringT<char> name = members != nullptr ? members->GetString("name", StringT<char>()) : StringT<char>();
    const auto id = static_cast<int32_t>(HashName(name));
    ProductTypeInfo* info = GetOrCreateInfo(id);
    info->Read(element);
    // Lookups by name ignore case; an empty name is indexed under 5381.
    GetNameIndex()[HashName(StringToLower(name))] = id;
    return info;
}

}
