#pragma once

#include "engine/resources/ResourceLoader.h"

#include <memory>

namespace Kest {

// Loader of "SharedTextureAtlas" resources. Creating an atlas reads its
// description, the name + ".json", with every frame; its task asks for the
// page textures (the name, then the name followed by 1, 2, ...) as ordinary
// "Texture" dependencies and binds every frame to its page when they are in.
class SharedTextureAtlasLoader : public ResourceLoader {
    KEST_METAINFO(SharedTextureAtlasLoader, ResourceLoader)
public:
    SharedTextureAtlasLoader() = default;
    ~SharedTextureAtlasLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;
};

}
