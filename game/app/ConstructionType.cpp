#include "game/app/ConstructionType.h"

#include "game/app/ProductGroupNames.h"
#include "game/app/ProductTypeGroups.h"
#include "game/app/ProductTypeRegistry.h"

namespace Kest {

void ConstructionType::Resolve() const
{
    if (m_resolved)
        return;
    m_resolved = true;
    if (m_type.GetId() == ProductType::AnyId)
        return;
    if (!ProductTypeGroups::IsInGroup(m_type, ProductGroups::Building))
        m_type = ProductType();
}

int32_t ConstructionType::GetId() const
{
    Resolve();
    return m_type.GetId();
}

StringT<char> ConstructionType::GetName() const
{
    Resolve();
    return m_type.GetName();
}

StringT<char> ConstructionType::GetClass() const
{
    Resolve();
    return ProductTypeRegistry::GetOrCreateInfo(m_type.GetId())->className;
}

StringT<char16_t> ConstructionType::GetLocalizedName() const
{
    Resolve();
    return m_type.GetLocalizedName();
}

ProductType ConstructionType::GetType() const
{
    Resolve();
    return m_type;
}

bool ConstructionType::IsValid() const
{
    const int32_t id = GetId();
    return id != ProductType::NoneId && id != ProductType::AnyId;
}

bool ConstructionType::IsValidAndInGroup(const StringT<char>& group) const
{
    return IsValid() && ProductTypeGroups::IsInGroup(m_type, group);
}

bool ConstructionType::IsValidAndInAnyGroup(const std::vector<StringT<char>>& groups) const
{
    return IsValid() && ProductTypeGroups::IsInAnyGroup(m_type, groups);
}

}
