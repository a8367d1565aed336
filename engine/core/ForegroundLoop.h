#pragma once

#include "engine/core/RunLoop.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace Kest {

// The main-thread task queue. Any thread posts; the application runs the queue
// on the main thread once per frame (RunFor(0) at the start of its Update).
// The mutex is held only while a callable moves in or out, so a running
// callable may post again; what it posts runs in the same RunFor call.
class ForegroundLoop : public RunLoop {
public:
    ForegroundLoop() = default;
    // Pending callables are destroyed without running.
    ~ForegroundLoop() override;
    ForegroundLoop(const ForegroundLoop&) = delete;
    ForegroundLoop& operator=(const ForegroundLoop&) = delete;

    void Post(TaskCallable&& task) override;
    void DiscardPending() override;

    // Runs queued callables on the calling thread, in posting order. With a
    // budget (milliseconds of the engine clock, 0 = none) the run ends after the
    // callable during which the budget ran out; the rest stays queued.
    void RunFor(int64_t budgetMs);

    // Takes the front callable out of the queue; empty when the queue is.
    TaskCallable PopFront();

    size_t GetPendingCount() const;

private:
    // Recursive: a callable destroyed by DiscardPending may post from its destructor.
    mutable std::recursive_mutex m_mutex;
    std::deque<TaskCallable> m_queue;
};

}
