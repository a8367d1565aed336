#pragma once

#include "engine/render/ISpineResourceDependenciesResolver.h"

namespace Kest {

// Puts the texture atlas registrars a skeleton's images need in front of its
// dependencies: the atlases of the other character folders its images come
// from, and the skeleton's own atlas, so that they are registered before
// the skeleton looks its images up. Folders without a shared texture atlas
// add nothing.
class SpineResourceDependenciesResolver : public ISpineResourceDependenciesResolver {
public:
    static constexpr const char* CharactersFolder = "Images/Characters/";

    SpineResourceDependenciesResolver() = default;
    ~SpineResourceDependenciesResolver() override;

    void ResolveDependencies(const StringT<char>& skeletonName, std::vector<ResourceRequest>& requests) override;

    // Whether a shared texture atlas of that name can be loaded: any of its
    // candidate names has a first page in the mounted content.
    static bool SharedTextureAtlasExists(const StringT<char>& name);
};

}
