#pragma once

#include "game/app/ProductType.h"
#include "game/app/ProductTypeGroupResolver.h"

#include <memory>
#include <vector>

namespace Kest {

// The process-wide groups of product types by name, filled by the product
// types loader, with a cache of member lists. An unknown group name is not an
// error: it contains nothing. No lock: the loader and all users run on the
// main thread.
class ProductTypeGroups {
public:
    // False when no group of that name is registered.
    static bool IsInGroup(const ProductType& type, const StringT<char>& group);
    // True as soon as one listed group is registered and contains the type.
    static bool IsInAnyGroup(const ProductType& type, const std::vector<StringT<char>>& groups);

    // The members in the group's order. The vector is built once and served
    // from the cache until the groups are cleared; an unknown name gives a
    // shared empty vector and caches nothing, so a group registered later is
    // found by the next call.
    static const std::vector<ProductType>& GetMembers(const StringT<char>& group);
    // A member drawn with Kest::Rand; None for an empty or unknown group.
    static ProductType GetRandomMember(const StringT<char>& group);

    // Inserts the group, or replaces (and destroys) the one of that name. The
    // member cache is left as it is: it is emptied only by Clear.
    static void Register(const StringT<char>& name, std::unique_ptr<ProductTypeGroupResolver> group);
    // Empties the registry and the member cache, before the loader registers
    // the groups again; vectors handed out before must not be used after.
    static void Clear();
};

}
