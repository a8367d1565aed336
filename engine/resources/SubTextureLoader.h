#pragma once

#include "engine/resources/TextureLoader.h"

#include <memory>

namespace Kest {

// Loader of "SubTexture" resources. A name that a registered atlas has a
// frame for is served from the atlas at once, without any file; otherwise the
// texture loader's file rules find the image files, a sprite definition or
// the file header gives the logical sizes, and the task loads the files into
// a texture the sub-texture owns.
class SubTextureLoader : public TextureLoader {
public:
    SubTextureLoader() = default;
    ~SubTextureLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;
};

}
