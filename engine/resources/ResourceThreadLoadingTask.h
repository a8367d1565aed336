#pragma once

#include "engine/resources/ResourceRequest.h"
#include "engine/resources/ResourceThreadEndingTask.h"
#include "engine/resources/ResourceThreadTask.h"
#include "engine/resources/T3ResourceBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class ResourceEndingQueue;
class ResourceLoadingTask;
class T3ResourceManager;

// Carries one loading task through the resource thread: runs its Load,
// queues the dependencies it asked for at the manager, waits in the ending
// queue until they have answered and finishes the load on the main thread.
//
// Shared ownership: the queues and every dependency callback hold it, so it
// lives until it is finished and its last expected answer has arrived. The
// counters are written by the resource thread before its requests become
// visible to the main thread, and afterwards by the main thread only.
class ResourceThreadLoadingTask : public ResourceThreadTask,
                                  public ResourceThreadEndingTask,
                                  public std::enable_shared_from_this<ResourceThreadLoadingTask> {
public:
    ResourceThreadLoadingTask(T3ResourceManager& manager, std::unique_ptr<ResourceLoadingTask> task,
                              ResourceEndingQueue& endingQueue);
    ~ResourceThreadLoadingTask() override;

    void Run() override;

    bool IsFor(const ResourceLoadingTask* task) const override;
    bool HasPendingDependencies() const override { return m_pendingDependencies > 0; }
    void RequestDependenciesNow() override;
    void Finish() override;

    // Keeps the first of requests with the same type and name, in order.
    void RemoveDuplicateRequests();

    // Answers to the dependency requests, on the main thread.
    void OnDependencyLoaded(const T3ResourcePtr& resource);
    void OnDependencyFailed(const Metainfo* type, const StringT<char>& name);
    void OnDependencyWaiting(const T3ResourcePtr& resource);

    const std::vector<ResourceRequest>& GetRequests() const { return m_requests; }
    const std::vector<T3ResourcePtr>& GetDependencies() const { return m_dependencies; }
    int32_t GetPendingDependencies() const { return m_pendingDependencies; }
    int32_t GetOutstandingCallbacks() const { return m_outstandingCallbacks; }
    bool IsFinished() const { return m_finished; }

private:
    void OnAnswer();

    T3ResourceManager& m_manager;
    // Released once the wrapper is finished and expects no more answers, which
    // drops the task's reference to its resource.
    std::unique_ptr<ResourceLoadingTask> m_task;
    // Kept for IsFor after the task is released.
    const ResourceLoadingTask* m_taskAddress { nullptr };
    ResourceEndingQueue& m_endingQueue;
    std::vector<ResourceRequest> m_requests;
    std::vector<T3ResourcePtr> m_dependencies;
    int32_t m_pendingDependencies { 0 };
    int32_t m_outstandingCallbacks { 0 };
    bool m_finished { false };
};

}
