#pragma once

#include "engine/resources/ResourceLoader.h"

#include <memory>

namespace Kest {

// Loader of "TextureAtlasRegistrar" resources. Making one reads no file; its
// task asks for the "SharedTextureAtlas" of the same name and registers it.
class TextureAtlasRegistrarLoader : public ResourceLoader {
    KEST_METAINFO(TextureAtlasRegistrarLoader, ResourceLoader)
public:
    TextureAtlasRegistrarLoader() = default;
    ~TextureAtlasRegistrarLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;
};

}
