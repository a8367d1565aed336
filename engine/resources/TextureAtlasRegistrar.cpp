#include "engine/resources/TextureAtlasRegistrar.h"

#include "engine/io/PathUtils.h"
#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/SharedTextureAtlas.h"

namespace Kest {

TextureAtlasRegistrar::~TextureAtlasRegistrar() = default;

void TextureAtlasRegistrar::Unload()
{
    if (m_atlas) {
        AtlasFrameRegistry::Instance().Unregister(m_atlas.get());
        m_atlas.reset();
    }
    SetState(ResourceState::Unloaded);
}

void TextureAtlasRegistrar::SetAtlas(const std::shared_ptr<SharedTextureAtlas>& atlas)
{
    m_atlas = atlas;
    if (!m_atlas)
        return;
    StringT<char> drive;
    StringT<char> folder;
    StringT<char> file;
    StringT<char> extension;
    SplitPath(m_atlas->GetName(), drive, folder, file, extension);
    AtlasFrameRegistry::Instance().Register(m_atlas, folder);
}

std::vector<std::shared_ptr<TextureAtlasRegistrar>> CollectTextureAtlasRegistrars(
    const std::vector<T3ResourcePtr>& resources)
{
    std::vector<std::shared_ptr<TextureAtlasRegistrar>> registrars;
    for (const T3ResourcePtr& resource : resources)
        if (resource && resource->IsKindOf(TextureAtlasRegistrar::StaticMetainfo()))
            registrars.push_back(std::static_pointer_cast<TextureAtlasRegistrar>(resource));
    return registrars;
}

}
