#pragma once

#include "engine/resources/T3ResourceBase.h"

#include <memory>
#include <vector>

namespace Kest {

class SharedTextureAtlas;

// Registers the shared texture atlas of its own name with the atlas frame
// registry, under the folder of that name, so that sub-textures and Spine
// assets find their images in it. It loads the atlas as its dependency and
// is Loaded even when the atlas failed (a failed atlas is not registered).
class TextureAtlasRegistrar : public T3ResourceBase {
    KEST_METAINFO(TextureAtlasRegistrar, T3ResourceBase)
public:
    TextureAtlasRegistrar() = default;
    ~TextureAtlasRegistrar() override;

    // Unregisters and drops the atlas; Unloaded.
    void Unload() override;

    // Replaces the held atlas; a new one is registered under the folder of
    // its name. Destroying the registrar without Unload leaves the entry.
    void SetAtlas(const std::shared_ptr<SharedTextureAtlas>& atlas);
    const std::shared_ptr<SharedTextureAtlas>& GetAtlas() const { return m_atlas; }

private:
    std::shared_ptr<SharedTextureAtlas> m_atlas;
};

// The registrars among the resources, in order, skipping empty entries.
std::vector<std::shared_ptr<TextureAtlasRegistrar>> CollectTextureAtlasRegistrars(
    const std::vector<T3ResourcePtr>& resources);

}
