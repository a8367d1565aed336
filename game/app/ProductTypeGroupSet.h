#pragma once

#include "game/app/ProductTypeGroupResolver.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Kest {

// A group given by an explicit list of types; membership is one lookup of the
// type id.
class ProductTypeGroupSet : public ProductTypeGroupResolver {
public:
    explicit ProductTypeGroupSet(std::vector<ProductType> members);

    bool Contains(const ProductType& type) const override;
    void AppendMembers(std::vector<ProductType>& out) const override;

private:
    std::vector<ProductType> m_members;
    std::unordered_set<int32_t> m_ids;
};

}
