#pragma once

#include "engine/render/ISpineResourceDependenciesResolver.h"
#include "engine/resources/ResourceLoader.h"

#include <memory>

namespace Kest {

// Loader of "SpineAsset" resources from "Spine/" + name + ".json". Names with
// "@2x" are read at half scale. Every region and mesh attachment asks for the
// sub-texture of its image as a dependency; the resolver adds what else the
// skeleton needs (texture atlas registrars).
class SpineLoader : public ResourceLoader {
    KEST_METAINFO(SpineLoader, ResourceLoader)
public:
    explicit SpineLoader(std::unique_ptr<ISpineResourceDependenciesResolver> resolver);
    ~SpineLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;

private:
    std::unique_ptr<ISpineResourceDependenciesResolver> m_resolver;
};

}
