#include "engine/resources/ResourceGroup.h"

namespace Kest {

ResourceGroup::~ResourceGroup()
{
    m_resources.clear();
    m_requestedCount = 0;
    m_completedCount = 0;
}

void ResourceGroup::Add(const T3ResourcePtr& resource)
{
    if (resource)
        m_resources.insert(resource);
}

}
