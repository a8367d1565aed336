#pragma once

#include "game/app/ProductType.h"

#include <cstdint>
#include <vector>

namespace Kest {

// A product type that must be a building. It is resolved on its first query:
// Any and members of the "Building" group are kept, every other type reads as
// None from then on.
class ConstructionType {
public:
    // None, already resolved.
    ConstructionType() = default;
    explicit ConstructionType(ProductType type) : m_type(type), m_resolved(false) { }
    explicit ConstructionType(int32_t id) : ConstructionType(ProductType(id)) { }
    explicit ConstructionType(StringViewT<char> name) : ConstructionType(ProductType(name)) { }
    explicit ConstructionType(const char* name) : ConstructionType(ProductType(name)) { }
    explicit ConstructionType(const StringT<char>& name) : ConstructionType(ProductType(name)) { }

    int32_t GetId() const;
    StringT<char> GetName() const;
    StringT<char> GetClass() const;
    StringT<char16_t> GetLocalizedName() const;
    // The resolved type.
    ProductType GetType() const;

    // Not None and not Any.
    bool IsValid() const;
    bool IsValidAndInGroup(const StringT<char>& group) const;
    bool IsValidAndInAnyGroup(const std::vector<StringT<char>>& groups) const;

private:
    void Resolve() const;

    // Queries resolve lazily, so they change these.
    mutable ProductType m_type;
    mutable bool m_resolved { true };
};

}
