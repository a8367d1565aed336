#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Kest {

// The UI thread's work queue. Any thread may post; the UI thread runs the
// work between window events. Work of a higher priority always runs before
// waiting work of a lower one, and idle work only when nothing else waits,
// so input and other UI work go before an idle frame.
class UiDispatcher {
public:
    enum class Priority { Idle = -2, Low = -1, Normal = 0, High = 1 };

    // The calling thread becomes the thread that owns the queue.
    UiDispatcher();
    ~UiDispatcher();
    UiDispatcher(const UiDispatcher&) = delete;
    UiDispatcher& operator=(const UiDispatcher&) = delete;

    // Queues work; the operation is never awaited, so nothing is returned.
    void RunAsync(Priority priority, std::function<void()> work);
    void RunIdleAsync(std::function<void()> work) { RunAsync(Priority::Idle, std::move(work)); }

    // Runs, on the owning thread, as many items as were waiting when it was
    // called, always the highest priority first; work posted meanwhile at a
    // higher priority overtakes the rest. Answers the number of items run.
    size_t RunPending();
    // Blocks until work is posted, Quit is called or the time-out passes.
    void WaitForWork(int timeoutMs);

    // Asks the owning thread's loop to end; waiting for work returns at once.
    void Quit();
    bool IsQuitRequested() const;

    bool HasThreadAccess() const { return std::this_thread::get_id() == m_owner; }
    size_t GetPendingCount() const;
    // The owning thread may hand the queue to another thread (tests do).
    void SetOwnerThread(std::thread::id owner) { m_owner = owner; }

private:
    std::deque<std::function<void()>>& QueueOf(Priority priority);
    bool TakeNext(std::function<void()>& work);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_high;
    std::deque<std::function<void()>> m_normal;
    std::deque<std::function<void()>> m_low;
    std::deque<std::function<void()>> m_idle;
    std::thread::id m_owner;
    bool m_quit { false };
};

}
