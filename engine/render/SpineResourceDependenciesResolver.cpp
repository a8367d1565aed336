#include "engine/render/SpineResourceDependenciesResolver.h"

#include "engine/io/RootFileSystem.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/TextureAtlasRegistrar.h"
#include "engine/resources/TextureLoader.h"

#include <cstring>

namespace Kest {

namespace {

// djb2 over the bytes taken as signed values, as the name tables hash them.
uint32_t HashSigned(const StringT<char>& text)
{
    uint32_t hash = 5381u;
    for (int32_t i = 0; i < text.size(); ++i)
        hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    return hash;
}

// The base name of a skeleton: its file name (after the last "/") up to the
// first "@" (a resolution tag such as "@2x").
StringT<char> BaseName(const StringT<char>& skeletonName)
{
    int32_t start = 0;
    for (int32_t i = skeletonName.size() - 1; i >= 0; --i) {
        if (skeletonName[i] == '/') {
            start = i + 1;
            break;
        }
    }
    StringT<char> file = skeletonName.Substring(start, skeletonName.size() - start);
    const int32_t at = file.Find('@');
    return at >= 0 ? file.Left(at) : file;
}

}

SpineResourceDependenciesResolver::~SpineResourceDependenciesResolver() = default;

bool SpineResourceDependenciesResolver::SharedTextureAtlasExists(const StringT<char>& name)
{
    return T3ResourceManager::Instance().ForEachCandidateName(
        SharedTextureAtlas::StaticMetainfo(), name, [](const StringT<char>& path) {
            RootFileSystem* root = RootFileSystem::GetInstance();
            if (!root)
                return false;
            for (const char* suffix : { "", ".ktx", ".dds" }) {
                if (root->Exists(path + suffix))
                    return true;
            }
            // Pages stored as plain images are loaded too, so they count.
            StringT<char> image;
            StringT<char> alpha;
            return TextureLoader::ResolveImageFiles(path, image, alpha);
        });
}

void SpineResourceDependenciesResolver::ResolveDependencies(const StringT<char>& skeletonName,
                                                            std::vector<ResourceRequest>& requests)
{
    const uint32_t baseHash = HashSigned(BaseName(skeletonName));
    const int32_t prefixLength = static_cast<int32_t>(std::strlen(CharactersFolder));

    std::vector<StringT<char>> folders;
    for (const ResourceRequest& request : requests) {
        const StringT<char>& name = request.name;
        if (name.size() <= prefixLength || !name.StartsWith(CharactersFolder))
            continue;
        int32_t end = name.Find('/', prefixLength);
        if (end < 0)
            end = name.size();
        const StringT<char> folder = name.Substring(prefixLength, end - prefixLength);
        // Names count as equal whenever their hashes are.
        if (folder.IsEmpty() || HashSigned(folder) == baseHash)
            continue;
        folders.push_back(StringT<char>(CharactersFolder) + folder);
    }

    const Metainfo* registrar = TextureAtlasRegistrar::StaticMetainfo();
    for (const StringT<char>& folder : folders) {
        if (SharedTextureAtlasExists(folder))
            requests.insert(requests.begin(), ResourceRequest { registrar, folder });
    }
    if (SharedTextureAtlasExists(skeletonName))
        requests.insert(requests.begin(), ResourceRequest { registrar, skeletonName });
}

}
