#include "engine/resources/SpineLoader.h"

#include "engine/core/Log.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/render/ISpineResourceDependenciesResolver.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SpineAsset.h"
#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SpriteDef.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/TextureAtlasRegistrar.h"
#include "engine/text/Format.h"

#include <unordered_map>
#include <vector>

namespace Kest {

namespace {

// Creates the attachments of one load: regions and meshes refer to the game's
// sub-texture of their image, at a placeholder region size until the image's
// definition is known.
class GameAttachmentLoader : public Spine::AttachmentLoader {
public:
    GameAttachmentLoader(SpineAsset& asset, Object* definition, std::vector<ResourceRequest>* requests,
                         std::vector<SpineAsset::TextureReference*>* references,
                         std::unordered_map<std::string, Spine::RegionAttachment*>* waiting)
        : m_asset(asset)
        , m_definition(definition)
        , m_requests(requests)
        , m_references(references)
        , m_waiting(waiting)
    {
    }

    std::unique_ptr<Spine::Attachment> CreateAttachment(Spine::Skin&, Spine::AttachmentType type,
                                                        const std::string& name, const std::string& path,
                                                        std::string& error) override
    {
        using Spine::AttachmentType;
        switch (type) {
        case AttachmentType::Region: {
            auto region = std::make_unique<Spine::RegionAttachment>(name, type);
            region->rendererObject = Reference(name, path);
            region->SetUVs(0, 0, 1, 1, false);
            region->regionWidth = region->regionHeight = 100.0f;
            region->regionOriginalWidth = region->regionOriginalHeight = 100.0f;
            if (m_waiting)
                (*m_waiting)[path] = region.get();
            Request(path);
            return region;
        }
        case AttachmentType::Mesh:
        case AttachmentType::LinkedMesh: {
            auto mesh = std::make_unique<Spine::MeshAttachment>(name, type);
            mesh->rendererObject = Reference(name, path);
            mesh->regionU = mesh->regionV = 0.0f;
            mesh->regionU2 = mesh->regionV2 = 1.0f;
            mesh->regionWidth = mesh->regionHeight = 100.0f;
            mesh->regionOriginalWidth = mesh->regionOriginalHeight = 100.0f;
            Request(path);
            return mesh;
        }
        case AttachmentType::BoundingBox:
            return std::make_unique<Spine::BoundingBoxAttachment>(name, type);
        case AttachmentType::Path:
            return std::make_unique<Spine::PathAttachment>(name, type);
        case AttachmentType::Point:
            return std::make_unique<Spine::PointAttachment>(name, type);
        case AttachmentType::Clipping:
            return std::make_unique<Spine::ClippingAttachment>(name, type);
        }
        error = "Unknown attachment type: " + std::to_string(static_cast<int32_t>(type));
        return nullptr;
    }

    // Once the data is handed over, the task's lists are no longer reached.
    void Detach()
    {
        m_definition = nullptr;
        m_requests = nullptr;
        m_references = nullptr;
    }

    static bool RequestsDependencies(Object* definition)
    {
        // Only the registry's standard definitions exist; with none the images
        // load as dependencies.
        return !definition;
    }

private:
    SpineAsset::TextureReference* Reference(const std::string& name, const std::string& path)
    {
        SpineAsset::TextureReference* reference = m_asset.AddTextureReference(name.c_str(), path.c_str());
        if (m_references)
            m_references->push_back(reference);
        return reference;
    }

    void Request(const std::string& path)
    {
        if (m_requests && RequestsDependencies(m_definition))
            m_requests->push_back({ SubTexture::StaticMetainfo(), path.c_str() });
    }

    SpineAsset& m_asset;
    Object* m_definition;
    std::vector<ResourceRequest>* m_requests;
    std::vector<SpineAsset::TextureReference*>* m_references;
    std::unordered_map<std::string, Spine::RegionAttachment*>* m_waiting;
};

class SpineLoadingTask : public ResourceLoadingTask {
public:
    SpineLoadingTask(std::shared_ptr<SpineAsset> asset, ISpineResourceDependenciesResolver* resolver)
        : ResourceLoadingTask(asset)
        , m_asset(std::move(asset))
        , m_definition(ResourceRegistry::Instance().GetDefinition(SpineAsset::StaticMetainfo(), m_asset->GetName()))
        , m_resolver(resolver)
    {
    }

    bool Load(std::vector<ResourceRequest>& requests) override
    {
        const StringT<char> path = SpineAsset::FilePathOf(m_asset->GetName());
        RootFileSystem* root = RootFileSystem::GetInstance();
        std::unique_ptr<Stream> stream = root ? root->OpenFile(path) : nullptr;
        if (!stream)
            return Fail("Failed opening spine file.");
        const int32_t size = stream->GetSize();
        std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
        if (size < 0 || (size > 0 && stream->Read(buffer.data(), size) != size))
            return Fail("Failed reading spine file.");
        stream.reset();

        auto loader = std::make_unique<GameAttachmentLoader>(*m_asset, m_definition, &requests, &m_references,
                                                             &m_waiting);
        Spine::SkeletonJson json(*loader);
        const std::string name = m_asset->GetName().c_str();
        if (name.find("@2x") != std::string::npos)
            json.scale = 0.5f;
        json.onIgnoredConstraints = [&name](const std::string& kinds) {
            Log("[SpineAsset]: warning: Constraints (%s) of '%s' are not supported and ignored.\n", kinds.c_str(),
                name.c_str());
        };
        std::unique_ptr<Spine::SkeletonData> data = json.ReadSkeletonData(buffer.data(), static_cast<size_t>(size));
        if (!data)
            return Fail(json.GetError().empty() ? "Failed reading spine skeleton data." : json.GetError().c_str());
        loader->Detach();
        m_loader = loader.get();
        m_asset->SetData(std::move(data), std::move(loader));
        if (m_resolver)
            m_resolver->ResolveDependencies(m_asset->GetName(), requests);
        return true;
    }

    bool Finish(const std::vector<T3ResourcePtr>& dependencies) override
    {
        m_asset->KeepDependencies(CollectTextureAtlasRegistrars(dependencies));
        if (GameAttachmentLoader::RequestsDependencies(m_definition)) {
            for (SpineAsset::TextureReference* reference : m_references) {
                std::shared_ptr<SubTexture> bound;
                for (const T3ResourcePtr& dependency : dependencies) {
                    if (dependency && dependency->IsKindOf(SubTexture::StaticMetainfo())
                        && dependency->GetName() == reference->imagePath) {
                        bound = std::static_pointer_cast<SubTexture>(dependency);
                        break;
                    }
                }
                m_asset->BindTextureReference(*reference, std::move(bound));
            }
        }
        ResourceRegistry& registry = ResourceRegistry::Instance();
        if (registry.IsRegistered()) {
            for (const auto& [path, region] : m_waiting)
                SizeRegion(registry, path, *region);
        }
        m_loader = nullptr;
        return true;
    }

private:
    bool Fail(const StringT<char>& text)
    {
        m_asset->SetError(text);
        return false;
    }

    static void SizeRegion(ResourceRegistry& registry, const std::string& path, Spine::RegionAttachment& region)
    {
        const SpriteDef* definition = nullptr;
        T3ResourceManager::Instance().ForEachCandidateName(
            SubTexture::StaticMetainfo(), path.c_str(), [&](const StringT<char>& candidate) {
                definition = dynamic_cast<const SpriteDef*>(registry.GetDefinition(SubTexture::StaticMetainfo(), candidate));
                return definition != nullptr;
            });
        if (!definition)
            return;
        // In side-file terms: "w" and "h" are the full size, "region" the kept
        // rectangle (its corner is stored negated).
        const int32_t regionX = -definition->offsetX, regionY = -definition->offsetY;
        region.regionWidth = static_cast<float>(definition->fullWidth);
        region.regionHeight = static_cast<float>(definition->fullHeight);
        region.regionOffsetX = static_cast<float>(-regionX);
        region.regionOffsetY = static_cast<float>(regionY + definition->height - definition->fullHeight);
        region.regionOriginalWidth = static_cast<float>(definition->width);
        region.regionOriginalHeight = static_cast<float>(definition->height);
        region.UpdateOffset();
    }

    std::shared_ptr<SpineAsset> m_asset;
    Object* m_definition { nullptr };
    ISpineResourceDependenciesResolver* m_resolver { nullptr };
    GameAttachmentLoader* m_loader { nullptr };
    std::vector<SpineAsset::TextureReference*> m_references;
    std::unordered_map<std::string, Spine::RegionAttachment*> m_waiting;
};

}

SpineLoader::SpineLoader(std::unique_ptr<ISpineResourceDependenciesResolver> resolver)
    : m_resolver(std::move(resolver))
{
}

SpineLoader::~SpineLoader() = default;

T3ResourcePtr SpineLoader::CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error)
{
    if (type != SpineAsset::StaticMetainfo())
        return nullptr;
    const StringT<char> path = SpineAsset::FilePathOf(name);
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root || !root->IsPresent(path)) {
        error = StringFormat("Unable to resolve spine file '%s'.", path.c_str());
        return nullptr;
    }
    auto asset = std::make_shared<SpineAsset>();
    asset->SetName(name);
    return asset;
}

std::unique_ptr<ResourceLoadingTask> SpineLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    if (!resource || !resource->IsKindOf(SpineAsset::StaticMetainfo()))
        return nullptr;
    return std::make_unique<SpineLoadingTask>(std::static_pointer_cast<SpineAsset>(resource), m_resolver.get());
}

}
