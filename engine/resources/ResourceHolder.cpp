#include "engine/resources/ResourceHolder.h"

#include "engine/resources/ResourceBase.h"

namespace Kest {

ResourceHolder& ResourceHolder::GetShared()
{
    static ResourceHolder holder;
    return holder;
}

ResourceBase* ResourceHolder::FindByName(const StringT<char>& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return entry.resource.get();
    }
    return nullptr;
}

void ResourceHolder::Add(const StringT<char>& name, std::shared_ptr<ResourceBase> resource)
{
    for (Entry& entry : m_entries) {
        if (entry.name == name) {
            entry.resource = std::move(resource);
            return;
        }
    }
    m_entries.push_back({ name, std::move(resource) });
}

}
