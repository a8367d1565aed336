#include "engine/core/ForegroundLoop.h"

#include "engine/core/Clock.h"

namespace Kest {

ForegroundLoop::~ForegroundLoop()
{
    DiscardPending();
}

void ForegroundLoop::Post(TaskCallable&& task)
{
    if (task.IsEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(task));
}

void ForegroundLoop::DiscardPending()
{
    std::lock_guard lock(m_mutex);
    // The queue is moved aside first: a callable's destructor may post (the
    // lock is recursive), and that must not disturb the sequence being destroyed.
    std::deque<TaskCallable> doomed;
    doomed.swap(m_queue);
    while (!doomed.empty())
        doomed.pop_front();
}

TaskCallable ForegroundLoop::PopFront()
{
    std::lock_guard lock(m_mutex);
    if (m_queue.empty())
        return {};
    TaskCallable task = std::move(m_queue.front());
    m_queue.pop_front();
    return task;
}

void ForegroundLoop::RunFor(int64_t budgetMs)
{
    const int64_t start = GetMonotonicMs();
    for (;;) {
        TaskCallable task = PopFront();
        if (task.IsEmpty())
            return;
        task();
        task.Reset();
        if (budgetMs != 0 && GetMonotonicMs() - start >= budgetMs)
            return;
    }
}

size_t ForegroundLoop::GetPendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}
