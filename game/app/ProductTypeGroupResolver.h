#pragma once

#include "game/app/ProductType.h"

#include <vector>

namespace Kest {

// One named group of product types, as the product types settings define it.
class ProductTypeGroupResolver {
public:
    virtual ~ProductTypeGroupResolver() = default;

    virtual bool Contains(const ProductType& type) const = 0;
    // Appends the members at the end of out, in the group's order.
    virtual void AppendMembers(std::vector<ProductType>& out) const = 0;
};

}
