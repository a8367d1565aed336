#pragma once

#include "engine/core/Object.h"
#include "engine/resources/IResourceLoader.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

namespace Kest {

// The one loader of a typed-resource type, registered with the typed resource
// manager under the type's record.
class ResourceLoader : public Object, public IResourceLoader {
    KEST_METAINFO(ResourceLoader, Object)
public:
    ResourceLoader() = default;
    ~ResourceLoader() override;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // The empty resource (state Created, name set) of that type, typically
    // after checking that its files exist; empty to refuse, optionally with a
    // reason in error (the manager does not keep it). A refused name is
    // remembered as missing.
    virtual T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) = 0;
};

}
