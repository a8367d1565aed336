#include "engine/resources/ResourceBase.h"

namespace Kest {

namespace {

uint32_t g_collectionEpoch = 0;

}

ResourceBase::ResourceBase(const StringT<char>& name)
    : m_name(name)
{
}

ResourceBase::~ResourceBase() = default;

void ResourceBase::Touch()
{
    m_lastUseEpoch = g_collectionEpoch;
}

uint32_t ResourceBase::GetCollectionEpoch()
{
    return g_collectionEpoch;
}

void ResourceBase::SetCollectionEpoch(uint32_t epoch)
{
    g_collectionEpoch = epoch;
}

}
