#pragma once

#include "engine/resources/ResourceLoader.h"

namespace Kest {

// Loader of "Model" resources: the name + ".mdl", with an optional companion
// name + ".anim.json" that must resolve when it exists.
class ModelLoader : public ResourceLoader {
    KEST_METAINFO(ModelLoader, ResourceLoader)
public:
    ModelLoader() = default;
    ~ModelLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;
};

// Loader of "SkeletalAnimation" resources: the name + ".anim".
class SkeletalAnimationLoader : public ResourceLoader {
    KEST_METAINFO(SkeletalAnimationLoader, ResourceLoader)
public:
    SkeletalAnimationLoader() = default;
    ~SkeletalAnimationLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;
};

}
