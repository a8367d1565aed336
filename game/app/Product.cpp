#include "game/app/Product.h"

#include "game/app/ProductGroupNames.h"
#include "game/app/ProductTypeGroups.h"

namespace Kest {

ConstructionType Product::GetBuildingType() const
{
    return IsBuilding() ? ConstructionType(m_type) : ConstructionType();
}

bool Product::IsBoost() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Boost); }
bool Product::IsBuilding() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Building); }
bool Product::IsChest() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Chest); }
bool Product::IsFish() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Fish); }
bool Product::IsFishStorage() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::FishStorage); }
bool Product::IsHeroHouseItem() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::HeroHouseItems); }
bool Product::IsItem() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Item); }
bool Product::IsMedal() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Medals); }
bool Product::IsResource() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::Resource); }
bool Product::IsSeaStorage() const { return ProductTypeGroups::IsInGroup(m_type, ProductGroups::SeaStorage); }

}
