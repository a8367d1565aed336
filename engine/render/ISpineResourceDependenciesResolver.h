#pragma once

#include "engine/resources/ResourceRequest.h"
#include "engine/text/StringT.h"

#include <vector>

namespace Kest {

// Adds to a skeleton's dependencies what the skeleton needs besides its own
// files. The skeleton loader owns one and calls it from its loading tasks.
class ISpineResourceDependenciesResolver {
public:
    virtual ~ISpineResourceDependenciesResolver() = default;

    virtual void ResolveDependencies(const StringT<char>& skeletonName, std::vector<ResourceRequest>& requests) = 0;
};

}
