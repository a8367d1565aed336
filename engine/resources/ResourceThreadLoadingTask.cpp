#include "engine/resources/ResourceThreadLoadingTask.h"

#include "engine/resources/ResourceEndingQueue.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/T3ResourceManager.h"

#include <algorithm>

namespace Kest {

ResourceThreadLoadingTask::ResourceThreadLoadingTask(T3ResourceManager& manager, std::unique_ptr<ResourceLoadingTask> task,
                                                     ResourceEndingQueue& endingQueue)
    : m_manager(manager)
    , m_task(std::move(task))
    , m_taskAddress(m_task.get())
    , m_endingQueue(endingQueue)
{
}

ResourceThreadLoadingTask::~ResourceThreadLoadingTask() = default;

void ResourceThreadLoadingTask::Run()
{
    if (m_task->Load(m_requests)) {
        RemoveDuplicateRequests();
        if (!m_requests.empty()) {
            const auto count = static_cast<int32_t>(m_requests.size());
            m_pendingDependencies = count;
            m_outstandingCallbacks = count;
            std::shared_ptr<ResourceThreadLoadingTask> self = shared_from_this();
            m_manager.QueueRequests(
                m_requests,
                [self](const T3ResourcePtr& resource) { self->OnDependencyLoaded(resource); },
                [self](const Metainfo* type, const StringT<char>& name) { self->OnDependencyFailed(type, name); },
                [self](const T3ResourcePtr& resource) { self->OnDependencyWaiting(resource); });
        }
    } else {
        // The task has recorded the failure on its resource.
        m_requests.clear();
    }
    m_endingQueue.PushEndingTask(shared_from_this());
}

bool ResourceThreadLoadingTask::IsFor(const ResourceLoadingTask* task) const
{
    return task == m_taskAddress;
}

void ResourceThreadLoadingTask::RequestDependenciesNow()
{
    // The manager answers through our callbacks, which may end our life: keep it.
    std::shared_ptr<ResourceThreadLoadingTask> self = shared_from_this();
    const std::vector<ResourceRequest> requests = m_requests;
    for (const ResourceRequest& request : requests)
        m_manager.LoadRequestNow(request);
}

void ResourceThreadLoadingTask::Finish()
{
    if (!m_task)
        return;
    T3ResourcePtr resource = m_task->GetResource();
    if (!resource || resource->IsFailed())
        m_manager.FailLoad(resource);
    else if (m_task->Finish(m_dependencies))
        m_manager.CompleteLoad(resource);
    else
        m_manager.FailLoad(resource);
    if (m_outstandingCallbacks != 0)
        m_finished = true;
    else
        m_task.reset();
}

void ResourceThreadLoadingTask::RemoveDuplicateRequests()
{
    std::vector<ResourceRequest> kept;
    kept.reserve(m_requests.size());
    for (ResourceRequest& request : m_requests) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const ResourceRequest& earlier) { return earlier.IsSameAs(request); });
        if (!seen)
            kept.push_back(std::move(request));
    }
    m_requests = std::move(kept);
}

void ResourceThreadLoadingTask::OnDependencyLoaded(const T3ResourcePtr& resource)
{
    // Two names may resolve to one object: it is handed over once.
    if (std::find(m_dependencies.begin(), m_dependencies.end(), resource) == m_dependencies.end())
        m_dependencies.push_back(resource);
    --m_pendingDependencies;
    OnAnswer();
}

void ResourceThreadLoadingTask::OnDependencyFailed(const Metainfo* type, const StringT<char>& name)
{
    --m_pendingDependencies;
    OnAnswer();
}

void ResourceThreadLoadingTask::OnDependencyWaiting(const T3ResourcePtr& resource)
{
    // The dependency answers later through OnDependencyLoaded.
}

void ResourceThreadLoadingTask::OnAnswer()
{
    --m_outstandingCallbacks;
    if (m_outstandingCallbacks == 0 && m_finished)
        m_task.reset();
}

}
