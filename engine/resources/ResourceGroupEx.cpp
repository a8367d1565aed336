#include "engine/resources/ResourceGroupEx.h"

#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"

namespace Kest {

ResourceGroupEx::~ResourceGroupEx() = default;

T3ResourcePtr ResourceGroupEx::Fetch(const Metainfo* type, const StringT<char>& name)
{
    T3ResourcePtr resource = T3ResourceManager::Instance().GetResource(type, name);
    if (!resource)
        return nullptr;
    ++m_requestedCount;
    ++m_completedCount;
    Add(resource);
    return resource;
}

std::shared_ptr<Model> ResourceGroupEx::GetModel(const StringT<char>& name)
{
    return std::dynamic_pointer_cast<Model>(Fetch(Model::StaticMetainfo(), name));
}

std::shared_ptr<SkeletalAnimation> ResourceGroupEx::GetSkeletalAnimation(const StringT<char>& name)
{
    return std::dynamic_pointer_cast<SkeletalAnimation>(Fetch(SkeletalAnimation::StaticMetainfo(), name));
}

std::shared_ptr<Texture> ResourceGroupEx::GetTexture(const StringT<char>& name)
{
    return std::dynamic_pointer_cast<Texture>(Fetch(Texture::StaticMetainfo(), name));
}

}
