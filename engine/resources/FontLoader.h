#pragma once

#include "engine/resources/ResourceLoader.h"

#include <memory>

namespace Kest {

// Loader of "FontFamily" resources (also registered for "Font", for which it
// creates nothing). A family named N is the descriptor N + ".xml" with the
// optional style sheet N + ".styles.xml"; its layer textures load as
// dependencies.
class FontLoader : public ResourceLoader {
public:
    FontLoader() = default;
    ~FontLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;
};

}
