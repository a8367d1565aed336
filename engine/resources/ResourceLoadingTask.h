#pragma once

#include "engine/resources/ResourceRequest.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <vector>

namespace Kest {

// Loads one typed resource. The typed resource manager creates it through the
// resource's loader and drives it: ResolveFiles and Finish on the main thread,
// Load on the resource thread (or on the calling thread for a synchronous
// load). Every failure is recorded on the resource with SetError.
class ResourceLoadingTask {
public:
    explicit ResourceLoadingTask(T3ResourcePtr resource) : m_resource(std::move(resource)) {}
    virtual ~ResourceLoadingTask();
    ResourceLoadingTask(const ResourceLoadingTask&) = delete;
    ResourceLoadingTask& operator=(const ResourceLoadingTask&) = delete;

    virtual T3ResourcePtr GetResource() const { return m_resource; }

    // Main thread. False fails the load (the reason is already on the resource).
    // True with names in missingFiles: those files are indexed but must be
    // downloaded before Load can read them. A task may complete its resource
    // right here by setting it Loaded.
    virtual bool ResolveFiles(std::vector<StringT<char>>& missingFiles) { return true; }

    // The heavy part: reading and decoding. Must not call main-thread
    // operations of the manager. Appends the dependencies the resource needs.
    virtual bool Load(std::vector<ResourceRequest>& requests) = 0;

    // Main thread: hands the dependencies over and does the main-thread part
    // (uploads). The list's shape differs by path (one entry per request with
    // gaps when synchronous, each obtained resource once in completion order
    // when asynchronous), so dependencies are matched by type and name.
    virtual bool Finish(const std::vector<T3ResourcePtr>& dependencies) { return true; }

private:
    T3ResourcePtr m_resource;
};

}
