#pragma once

#include "game/app/ConstructionType.h"
#include "game/app/ProductType.h"

#include <cstdint>

namespace Kest {

// So many units of one product type, with an extra value that is summed when
// two products of one type merge.
class Product {
public:
    Product() = default;
    explicit Product(ProductType type) : m_type(type) { }
    Product(ProductType type, int64_t amount, int32_t extra = 0) : m_amount(amount), m_type(type), m_extra(extra) { }

    int64_t GetAmount() const { return m_amount; }
    void SetAmount(int64_t amount) { m_amount = amount; }
    ProductType GetType() const { return m_type; }
    int32_t GetExtra() const { return m_extra; }
    void SetExtra(int32_t extra) { m_extra = extra; }

    // The type is not None or the amount is not zero.
    bool IsSet() const { return !m_type.IsNone() || m_amount != 0; }
    const StringT<char>& GetName() const { return m_type.GetName(); }

    // The type, not yet resolved, when it is a building; else None.
    ConstructionType GetBuildingType() const;

    // Membership of the type in the groups of the same names.
    bool IsBoost() const;
    bool IsBuilding() const;
    bool IsChest() const;
    bool IsFish() const;
    bool IsFishStorage() const;
    bool IsHeroHouseItem() const;    // "HeroHouseItems"
    bool IsItem() const;
    bool IsMedal() const;            // "Medals"
    bool IsResource() const;
    bool IsSeaStorage() const;

    // 0x7FFFFFFFFFFFFFFE: the amount of a product that has no limit.
    static constexpr int64_t GetUnlimitedAmount() { return 0x7FFFFFFFFFFFFFFELL; }

private:
    int64_t m_amount { 0 };
    ProductType m_type;
    int32_t m_extra { 0 };
};

}
