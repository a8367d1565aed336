#include "platform/linux/UiDispatcher.h"

#include <chrono>

namespace Kest {

UiDispatcher::UiDispatcher()
    : m_owner(std::this_thread::get_id())
{
}

UiDispatcher::~UiDispatcher() = default;

std::deque<std::function<void()>>& UiDispatcher::QueueOf(Priority priority)
{
    switch (priority) {
    case Priority::High:
        return m_high;
    case Priority::Normal:
        return m_normal;
    case Priority::Low:
        return m_low;
    case Priority::Idle:
        break;
    }
    return m_idle;
}

void UiDispatcher::RunAsync(Priority priority, std::function<void()> work)
{
    if (!work)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QueueOf(priority).push_back(std::move(work));
    }
    m_wake.notify_all();
}

bool UiDispatcher::TakeNext(std::function<void()>& work)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto* queue : { &m_high, &m_normal, &m_low, &m_idle }) {
        if (!queue->empty()) {
            work = std::move(queue->front());
            queue->pop_front();
            return true;
        }
    }
    return false;
}

size_t UiDispatcher::RunPending()
{
    // Bounded by what waited at the start: work that posts itself again must
    // not keep the window's own events from being read.
    size_t budget = GetPendingCount();
    size_t ran = 0;
    std::function<void()> work;
    while (ran < budget && TakeNext(work)) {
        work();
        work = nullptr;
        ++ran;
    }
    return ran;
}

void UiDispatcher::WaitForWork(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0), [this] {
        return m_quit || !m_high.empty() || !m_normal.empty() || !m_low.empty() || !m_idle.empty();
    });
}

void UiDispatcher::Quit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
}

bool UiDispatcher::IsQuitRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_quit;
}

size_t UiDispatcher::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_high.size() + m_normal.size() + m_low.size() + m_idle.size();
}

}
