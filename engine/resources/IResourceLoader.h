#pragma once

#include "engine/resources/T3ResourceBase.h"

#include <memory>

namespace Kest {

class ResourceLoadingTask;

// Makes the loading task of a typed resource.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;

    // Must answer a task for every resource this loader created; may answer
    // none for a resource of a foreign type.
    virtual std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) = 0;
};

}
