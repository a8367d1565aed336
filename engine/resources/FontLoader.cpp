#include "engine/resources/FontLoader.h"

#include "engine/io/RootFileSystem.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontFamilyLoadingTask.h"

namespace Kest {

FontLoader::~FontLoader() = default;

T3ResourcePtr FontLoader::CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error)
{
    if (type != FontFamily::StaticMetainfo())
        return nullptr;
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root || !root->Exists(name + ".xml")) {
        error = "Failed opening font descriptor file.";
        return nullptr;
    }
    auto family = std::make_shared<FontFamily>();
    family->SetName(name);
    return family;
}

std::unique_ptr<ResourceLoadingTask> FontLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    if (!resource || !resource->IsKindOf(FontFamily::StaticMetainfo()))
        return nullptr;
    return std::make_unique<FontFamilyLoadingTask>(std::static_pointer_cast<FontFamily>(resource));
}

}
