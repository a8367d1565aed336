#pragma once

#include "engine/core/Metainfo.h"
#include "engine/text/StringT.h"

namespace Kest {

// Offers an alternative name to try before the requested one (for example a
// variant for the current device or event).
class IResourceNameResolver {
public:
    // Empty when it has nothing to offer for this request.
    virtual StringT<char> Resolve(const Metainfo* type, const StringT<char>& name) = 0;
    virtual ~IResourceNameResolver() = default;
};

}
