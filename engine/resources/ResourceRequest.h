#pragma once

#include "engine/core/Metainfo.h"
#include "engine/text/StringT.h"

namespace Kest {

// A dependency a loading task asks for: a resource of this type and name.
struct ResourceRequest {
    const Metainfo* type { nullptr };
    StringT<char> name;

    // Same type record and equal names (same length and bytes).
    bool IsSameAs(const ResourceRequest& other) const { return type == other.type && name == other.name; }
};

}
