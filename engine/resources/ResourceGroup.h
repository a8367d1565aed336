#pragma once

#include "engine/resources/T3ResourceBase.h"

#include <cstdint>
#include <unordered_set>

namespace Kest {

// Holds typed resources for one owner, each once. Subclasses with typed getters
// raise the two counters; the owner compares them to learn when everything it
// asked for has arrived.
class ResourceGroup {
public:
    ResourceGroup() = default;
    virtual ~ResourceGroup();
    ResourceGroup(const ResourceGroup&) = delete;
    ResourceGroup& operator=(const ResourceGroup&) = delete;

    // An empty reference is ignored; a resource already held is not added twice.
    void Add(const T3ResourcePtr& resource);

    bool Contains(const T3ResourcePtr& resource) const { return m_resources.count(resource) != 0; }
    int32_t GetResourceCount() const { return static_cast<int32_t>(m_resources.size()); }
    int32_t GetRequestedCount() const { return m_requestedCount; }
    int32_t GetCompletedCount() const { return m_completedCount; }
    bool IsComplete() const { return m_completedCount >= m_requestedCount; }

protected:
    int32_t m_requestedCount { 0 };
    int32_t m_completedCount { 0 };

private:
    // Keyed by the resource's address.
    std::unordered_set<T3ResourcePtr> m_resources;
};

}
