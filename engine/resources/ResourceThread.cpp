#include "engine/resources/ResourceThread.h"

#include "engine/io/PlatformUtils.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/ResourceThreadEndingTask.h"
#include "engine/resources/ResourceThreadLoadingTask.h"
#include "engine/resources/ResourceThreadTask.h"

namespace Kest {

ResourceThread::ResourceThread(T3ResourceManager& manager)
    : m_manager(manager)
{
}

ResourceThread::~ResourceThread()
{
    // The body calls into this object: it must end before the members go.
    if (IsJoinable())
        Stop();
}

void ResourceThread::PushLoadingTask(std::unique_ptr<ResourceLoadingTask> task)
{
    if (!task)
        return;
    auto wrapper = std::make_shared<ResourceThreadLoadingTask>(m_manager, std::move(task), *this);
    {
        std::lock_guard lock(m_loadingMutex);
        m_loadingQueue.push_back(std::move(wrapper));
    }
    m_loadingCondition.notify_one();
}

void ResourceThread::Stop()
{
    {
        std::lock_guard lock(m_loadingMutex);
        m_loadingQueue.push_front(nullptr);
    }
    m_loadingCondition.notify_one();
    Join();
}

int ResourceThread::GetQueuedCount() const
{
    size_t count = 0;
    {
        std::lock_guard lock(m_loadingMutex);
        count += m_loadingQueue.size();
    }
    {
        std::lock_guard lock(m_endingMutex);
        count += m_endingQueue.size();
    }
    return static_cast<int>(count);
}

void ResourceThread::Run()
{
    for (;;) {
        std::shared_ptr<ResourceThreadTask> task;
        {
            std::unique_lock lock(m_loadingMutex);
            m_loadingCondition.wait(lock, [this] { return !m_loadingQueue.empty(); });
            task = std::move(m_loadingQueue.front());
            m_loadingQueue.pop_front();
        }
        if (!task)
            return;
        task->Run();
    }
}

std::shared_ptr<ResourceThreadTask> ResourceThread::PopLoadingTask(bool& empty)
{
    std::lock_guard lock(m_loadingMutex);
    empty = m_loadingQueue.empty();
    if (empty)
        return nullptr;
    std::shared_ptr<ResourceThreadTask> task = std::move(m_loadingQueue.front());
    m_loadingQueue.pop_front();
    return task;
}

void ResourceThread::RunLoadingTasks(int64_t budgetMs)
{
    const int64_t start = GetMonotonicMs();
    for (;;) {
        bool empty = false;
        std::shared_ptr<ResourceThreadTask> task = PopLoadingTask(empty);
        if (empty || !task)
            return;
        task->Run();
        if (GetMonotonicMs() - start >= budgetMs)
            return;
    }
}

bool ResourceThread::RunNextLoadingTask()
{
    bool empty = false;
    std::shared_ptr<ResourceThreadTask> task = PopLoadingTask(empty);
    if (empty)
        return false;
    // A stop marker left by a thread that never ran has nobody else to take it.
    if (task)
        task->Run();
    return true;
}

void ResourceThread::ProcessEndingTasks(int64_t budgetMs)
{
    const int64_t start = GetMonotonicMs();
    std::vector<std::shared_ptr<ResourceThreadEndingTask>> setAside;
    m_setAsideLists.push_back(&setAside);
    for (;;) {
        std::shared_ptr<ResourceThreadEndingTask> task;
        {
            std::lock_guard lock(m_endingMutex);
            if (m_endingQueue.empty())
                break;
            task = std::move(m_endingQueue.front());
            m_endingQueue.pop_front();
        }
        if (task->HasPendingDependencies()) {
            setAside.push_back(std::move(task));
            continue;
        }
        task->Finish();
        if (GetMonotonicMs() - start >= budgetMs)
            break;
    }
    m_setAsideLists.pop_back();
    Requeue(setAside);
}

std::shared_ptr<ResourceThreadEndingTask> ResourceThread::TakeSetAside(const ResourceLoadingTask* task)
{
    for (auto* list : m_setAsideLists) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->IsFor(task)) {
                std::shared_ptr<ResourceThreadEndingTask> found = std::move(*it);
                list->erase(it);
                return found;
            }
        }
    }
    return nullptr;
}

void ResourceThread::Requeue(std::vector<std::shared_ptr<ResourceThreadEndingTask>>& tasks)
{
    if (tasks.empty())
        return;
    {
        std::lock_guard lock(m_endingMutex);
        for (auto& task : tasks)
            m_endingQueue.push_back(std::move(task));
    }
    tasks.clear();
    m_endingCondition.notify_one();
}

std::shared_ptr<ResourceThreadEndingTask> ResourceThread::WaitForEndingTask(const ResourceLoadingTask* task)
{
    if (std::shared_ptr<ResourceThreadEndingTask> aside = TakeSetAside(task))
        return aside;
    std::vector<std::shared_ptr<ResourceThreadEndingTask>> lookedAt;
    std::shared_ptr<ResourceThreadEndingTask> found;
    while (!found) {
        std::shared_ptr<ResourceThreadEndingTask> front;
        {
            std::unique_lock lock(m_endingMutex);
            // Without a running thread nobody else would bring the task here.
            if (!m_endingQueue.empty() || IsRunning()) {
                m_endingCondition.wait(lock, [this] { return !m_endingQueue.empty(); });
                front = std::move(m_endingQueue.front());
                m_endingQueue.pop_front();
            }
        }
        if (!front) {
            if (!RunNextLoadingTask())
                break;
            continue;
        }
        if (front->IsFor(task))
            found = std::move(front);
        else
            lookedAt.push_back(std::move(front));
    }
    Requeue(lookedAt);
    return found;
}

void ResourceThread::FinishNow(const ResourceLoadingTask* task)
{
    std::shared_ptr<ResourceThreadEndingTask> ending = WaitForEndingTask(task);
    if (!ending)
        return;
    if (ending->HasPendingDependencies())
        ending->RequestDependenciesNow();
    ending->Finish();
}

void ResourceThread::PushEndingTask(std::shared_ptr<ResourceThreadEndingTask> task)
{
    {
        std::lock_guard lock(m_endingMutex);
        m_endingQueue.push_back(std::move(task));
    }
    m_endingCondition.notify_one();
}

}
