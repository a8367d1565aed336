#include "engine/resources/TextureAtlasRegistrarLoader.h"

#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/TextureAtlasRegistrar.h"

namespace Kest {

namespace {

class TextureAtlasRegistrarLoadingTask : public ResourceLoadingTask {
public:
    explicit TextureAtlasRegistrarLoadingTask(const std::shared_ptr<TextureAtlasRegistrar>& registrar)
        : ResourceLoadingTask(registrar)
        , m_registrar(registrar)
    {
    }

    bool Load(std::vector<ResourceRequest>& requests) override
    {
        requests.insert(requests.begin(), ResourceRequest { SharedTextureAtlas::StaticMetainfo(), m_registrar->GetName() });
        return true;
    }

    // Always succeeds: a registrar whose atlas failed is Loaded and registers
    // nothing, since only Loaded atlases are registered.
    bool Finish(const std::vector<T3ResourcePtr>& dependencies) override
    {
        for (const T3ResourcePtr& dependency : dependencies) {
            if (dependency && dependency->IsKindOf(SharedTextureAtlas::StaticMetainfo())) {
                m_registrar->SetAtlas(std::static_pointer_cast<SharedTextureAtlas>(dependency));
                break;
            }
        }
        return true;
    }

private:
    std::shared_ptr<TextureAtlasRegistrar> m_registrar;
};

}

TextureAtlasRegistrarLoader::~TextureAtlasRegistrarLoader() = default;

T3ResourcePtr TextureAtlasRegistrarLoader::CreateResource(const Metainfo* type, const StringT<char>& name,
                                                          StringT<char>&)
{
    if (type != TextureAtlasRegistrar::StaticMetainfo())
        return nullptr;
    auto registrar = std::make_shared<TextureAtlasRegistrar>();
    registrar->SetName(name);
    return registrar;
}

std::unique_ptr<ResourceLoadingTask> TextureAtlasRegistrarLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    if (!resource || !resource->IsKindOf(TextureAtlasRegistrar::StaticMetainfo()))
        return nullptr;
    return std::make_unique<TextureAtlasRegistrarLoadingTask>(std::static_pointer_cast<TextureAtlasRegistrar>(resource));
}

}
