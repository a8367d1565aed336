#pragma once

#include "engine/resources/ResourceEndingQueue.h"
#include "engine/resources/Thread.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Kest {

class ResourceLoadingTask;
class ResourceThreadEndingTask;
class ResourceThreadTask;
class T3ResourceManager;

// Runs the heavy part of asynchronous typed-resource loads away from the main
// thread. Each queued loading task is wrapped; the thread runs the wrapper,
// which loads, queues the dependencies it asks for at the manager and moves to
// the ending queue, from which the main thread finishes it.
//
// Two queues, each with its own mutex and condition variable; neither mutex is
// held while a task runs or finishes.
class ResourceThread : public Thread, public ResourceEndingQueue {
public:
    explicit ResourceThread(T3ResourceManager& manager);
    // Stops and joins the thread, then destroys what is still queued.
    ~ResourceThread() override;

    // A null task is ignored.
    void PushLoadingTask(std::unique_ptr<ResourceLoadingTask> task);
    // Puts the stop marker in front of the loading queue and joins the thread:
    // it ends after its current task, and the tasks behind the marker are not
    // run by it.
    void Stop();
    // Loading-queue entries plus ending-queue entries.
    int GetQueuedCount() const;

    // Runs loading tasks on the calling thread until the queue is empty, a stop
    // marker is taken or the budget (milliseconds) has run out after a task.
    void RunLoadingTasks(int64_t budgetMs);
    // Main thread: finishes the ending tasks whose dependencies have all
    // answered; the others go back behind the rest, in order. The budget is
    // tested after each finish.
    void ProcessEndingTasks(int64_t budgetMs);
    // Main thread: waits until the wrapper of the task reaches the ending queue
    // and takes it out; the tasks looked at before it keep their order. Null
    // when the task is queued nowhere.
    std::shared_ptr<ResourceThreadEndingTask> WaitForEndingTask(const ResourceLoadingTask* task);
    // Main thread: waits for the task's heavy part, loads its outstanding
    // dependencies at once and finishes it.
    void FinishNow(const ResourceLoadingTask* task);

    void PushEndingTask(std::shared_ptr<ResourceThreadEndingTask> task) override;

protected:
    void Run() override;

private:
    std::shared_ptr<ResourceThreadTask> PopLoadingTask(bool& empty);
    bool RunNextLoadingTask();
    std::shared_ptr<ResourceThreadEndingTask> TakeSetAside(const ResourceLoadingTask* task);
    void Requeue(std::vector<std::shared_ptr<ResourceThreadEndingTask>>& tasks);

    T3ResourceManager& m_manager;

    mutable std::mutex m_loadingMutex;
    std::condition_variable m_loadingCondition;
    // A null entry is the stop marker.
    std::deque<std::shared_ptr<ResourceThreadTask>> m_loadingQueue;

    mutable std::mutex m_endingMutex;
    std::condition_variable m_endingCondition;
    std::deque<std::shared_ptr<ResourceThreadEndingTask>> m_endingQueue;

    // The tasks each running ProcessEndingTasks holds aside (main thread only).
    // A finish may load synchronously and wait for one of them; it must find
    // it here instead of waiting for a task that is in nobody's queue.
    std::vector<std::vector<std::shared_ptr<ResourceThreadEndingTask>>*> m_setAsideLists;
};

}
