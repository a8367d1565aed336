#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <functional>

namespace Kest {

class ProductTypeInfo;

// Handle on a product type: one pointer into the registry, never null; passed
// by value. The id is the djb2 hash of the type's name as written in the
// settings, so code compares ids with constants computed the same way.
class ProductType {
public:
    // djb2 of "None": every unset or unknown type.
    static constexpr int32_t NoneId = 0x7C89BBD5;
    // djb2 of "Any": the wildcard building.
    static constexpr int32_t AnyId = 0x0B87D60D;
    static constexpr int32_t BoostGoldIncomeId = 0x48A2C54D;
    static constexpr int32_t BoostGoldExperienceId = 0x425DA9BA;

    // The None type.
    ProductType();
    // The entry of the id, created empty when it does not exist yet.
    explicit ProductType(int32_t id);
    // Case-insensitive lookup of a registered name; None when unknown.
    explicit ProductType(StringViewT<char> name);
    explicit ProductType(const char* name) : ProductType(StringViewT<char>(name)) { }
    explicit ProductType(const StringT<char>& name) : ProductType(StringViewT<char>(name.data(), name.size())) { }

    // Old boost product names: the two gold boosts by their three spellings,
    // else "Boost" followed by the name without its first 11 characters (the
    // length of "Boost.Name."), looked up as a registered name.
    static ProductType FromLegacyBoostName(StringViewT<char> name);

    // The id a name gets (djb2 of the name as written).
    static int32_t IdOfName(StringViewT<char> name);

    int32_t GetId() const;
    const StringT<char>& GetName() const;
    const StringT<char>& GetNameRaw() const { return GetName(); }
    const StringT<char>& GetIcon() const;
    // The name shown to the player: the localized title, else the localized
    // default title; empty when the type has neither.
    StringT<char16_t> GetLocalizedName() const;
    // The localized text of the description key ("<text key>.Desc") that the
    // item-sources lookup gives the type; empty when it gives no key.
    StringT<char16_t> GetDescription() const;

    // The text key of a type's description comes from the item-sources
    // registry, which lives in an area above this one: it installs the lookup
    // when it is created. Without one every description is empty.
    using DescriptionKeyLookup = std::function<StringT<char>(ProductType)>;
    static void SetDescriptionKeyLookup(DescriptionKeyLookup lookup);
    bool IsNone() const { return GetId() == NoneId; }

    // The registry holds one entry per id, so equal ids mean the same entry.
    bool operator==(const ProductType& other) const { return m_info == other.m_info; }
    bool operator!=(const ProductType& other) const { return m_info != other.m_info; }

private:
    ProductTypeInfo* m_info;
};

}
