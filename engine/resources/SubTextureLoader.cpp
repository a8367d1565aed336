#include "engine/resources/SubTextureLoader.h"

#include "engine/graphics/ImageData.h"
#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SpriteDef.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

class SubTextureLoadingTask : public ResourceLoadingTask {
public:
    explicit SubTextureLoadingTask(const std::shared_ptr<SubTexture>& subTexture)
        : ResourceLoadingTask(subTexture)
        , m_subTexture(subTexture)
    {
    }

    bool ResolveFiles(std::vector<StringT<char>>& missingFiles) override
    {
        // An atlas may have been registered since the sub-texture was made.
        AtlasFrame frame;
        if (AtlasFrameRegistry::Instance().Find(m_subTexture->GetName(), frame)) {
            m_subTexture->Assign(frame);
            m_subTexture->SetState(ResourceState::Loaded);
            return true;
        }
        return ResolveTextureFiles(*m_subTexture, m_subTexture->GetImagePath(), m_subTexture->GetAlphaPath(),
                                   missingFiles);
    }

    bool Load(std::vector<ResourceRequest>&) override
    {
        StringT<char> error;
        if (LoadCompositeImage(m_image, m_subTexture->GetImagePath(), m_subTexture->GetAlphaPath(), error))
            return true;
        m_subTexture->SetError(error);
        return false;
    }

    bool Finish(const std::vector<T3ResourcePtr>&) override
    {
        // The texture belongs to the sub-texture alone; the typed manager
        // never sees it.
        auto texture = std::make_shared<Texture>(m_subTexture->GetName());
        if (!texture->CreateFromImage(m_image)) {
            m_subTexture->SetError("Failed uploading texture image.");
            return false;
        }
        texture->SetImagePath(m_subTexture->GetImagePath());
        texture->SetAlphaPath(m_subTexture->GetAlphaPath());
        texture->SetState(ResourceState::Loaded);
        m_subTexture->SetTexture(texture, texture->GetContentRect(), true);
        return true;
    }

private:
    std::shared_ptr<SubTexture> m_subTexture;
    ImageData m_image;
};

}

SubTextureLoader::~SubTextureLoader() = default;

T3ResourcePtr SubTextureLoader::CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error)
{
    if (type != SubTexture::StaticMetainfo())
        return nullptr;
    std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
    subTexture->SetName(name);

    AtlasFrame frame;
    if (AtlasFrameRegistry::Instance().Find(name, frame)) {
        subTexture->Assign(frame);
        subTexture->SetState(ResourceState::Loaded);
        return subTexture;
    }

    StringT<char> imagePath;
    StringT<char> alphaPath;
    if (!ResolveImageFiles(name, imagePath, alphaPath))
        return nullptr;

    Object* definition = ResourceRegistry::Instance().GetDefinition(SubTexture::StaticMetainfo(), name);
    if (definition && definition->IsKindOf(SpriteDef::StaticMetainfo())) {
        const auto* sprite = static_cast<const SpriteDef*>(definition);
        // A side file with a zero or negative scale would give endless sizes.
        const float scale = sprite->scale > 0.0f ? sprite->scale : 1.0f;
        subTexture->SetImagePath(imagePath);
        subTexture->SetAlphaPath(alphaPath);
        subTexture->SetAtlasIndex(sprite->atlas);
        subTexture->SetSize(sprite->fullWidth / scale, sprite->fullHeight / scale);
        subTexture->SetRect(-sprite->offsetX / scale, -sprite->offsetY / scale, sprite->width / scale,
                            sprite->height / scale);
        return subTexture;
    }

    ImageInfo info;
    if ((!imagePath.IsEmpty() && ReadImageInfo(imagePath, &info))
        || (!alphaPath.IsEmpty() && ReadImageInfo(alphaPath, &info))) {
        subTexture->SetImagePath(imagePath);
        subTexture->SetAlphaPath(alphaPath);
        const float scale = info.scale > 0.0f ? info.scale : 1.0f;
        subTexture->SetSize(info.width / scale, info.height / scale);
        return subTexture;
    }

    error = "Sprite definition not available while actual image file is missing.";
    return nullptr;
}

std::unique_ptr<ResourceLoadingTask> SubTextureLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    if (!resource || !resource->IsKindOf(SubTexture::StaticMetainfo()))
        return nullptr;
    return std::make_unique<SubTextureLoadingTask>(std::static_pointer_cast<SubTexture>(resource));
}

}
