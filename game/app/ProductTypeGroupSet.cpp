#include "game/app/ProductTypeGroupSet.h"

namespace Kest {

ProductTypeGroupSet::ProductTypeGroupSet(std::vector<ProductType> members)
    : m_members(std::move(members))
{
    for (const ProductType& member : m_members)
        m_ids.insert(member.GetId());
}

bool ProductTypeGroupSet::Contains(const ProductType& type) const
{
    return m_ids.count(type.GetId()) != 0;
}

void ProductTypeGroupSet::AppendMembers(std::vector<ProductType>& out) const
{
    out.insert(out.end(), m_members.begin(), m_members.end());
}

}
