#include "game/app/ProductTypeGroups.h"

#include "engine/core/Random.h"

#include <unordered_map>

namespace Kest {

namespace {

using GroupMap = std::unordered_map<StringT<char>, std::unique_ptr<ProductTypeGroupResolver>>;
using MemberCache = std::unordered_map<StringT<char>, std::unique_ptr<std::vector<ProductType>>>;

GroupMap& Groups()
{
    static GroupMap groups;
    return groups;
}

MemberCache& Cache()
{
    static MemberCache cache;
    return cache;
}

const std::vector<ProductType>& NoMembers()
{
    static const std::vector<ProductType> none;
    return none;
}

}

bool ProductTypeGroups::IsInGroup(const ProductType& type, const StringT<char>& group)
{
    const GroupMap& groups = Groups();
    const auto found = groups.find(group);
    return found != groups.end() && found->second->Contains(type);
}

bool ProductTypeGroups::IsInAnyGroup(const ProductType& type, const std::vector<StringT<char>>& groups)
{
    for (const StringT<char>& group : groups)
        if (IsInGroup(type, group))
            return true;
    return false;
}

const std::vector<ProductType>& ProductTypeGroups::GetMembers(const StringT<char>& group)
{
    MemberCache& cache = Cache();
    const auto cached = cache.find(group);
    if (cached != cache.end())
        return *cached->second;
    const GroupMap& groups = Groups();
    const auto found = groups.find(group);
    if (found == groups.end())
        return NoMembers();
    auto members = std::make_unique<std::vector<ProductType>>();
    found->second->AppendMembers(*members);
    std::unique_ptr<std::vector<ProductType>>& slot = cache[group];
    slot = std::move(members);
    return *slot;
}

ProductType ProductTypeGroups::GetRandomMember(const StringT<char>& group)
{
    const std::vector<ProductType>& members = GetMembers(group);
    if (members.empty())
        return ProductType();
    return members[static_cast<size_t>(Rand()) % members.size()];
}

void ProductTypeGroups::Register(const StringT<char>& name, std::unique_ptr<ProductTypeGroupResolver> group)
{
    Groups()[name] = std::move(group);
}

void ProductTypeGroups::Clear()
{
    Groups().clear();
    Cache().clear();
}

}
