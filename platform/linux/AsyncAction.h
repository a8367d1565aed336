#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Kest {

// Background work started from the UI thread, with a status that the work
// itself polls to notice cancellation. The work runs on a thread of its own.
class AsyncAction {
public:
    enum class Status { Started = 0, Completed = 1, Canceled = 2, Error = 3 };
    enum class Priority { Low = -1, Normal = 0, High = 1 };

    using Handler = std::function<void(AsyncAction& action)>;

    // Starts the handler at once. The priority is a hint this platform does
    // not act on: raising a thread's priority needs privileges the game lacks.
    static std::shared_ptr<AsyncAction> Run(Handler handler, Priority priority = Priority::Normal);

    ~AsyncAction();
    AsyncAction(const AsyncAction&) = delete;
    AsyncAction& operator=(const AsyncAction&) = delete;

    Status GetStatus() const { return m_status.load(); }
    // Asks the work to end; it notices at its next status check.
    void Cancel();
    // Blocks until the handler has returned. Never call it from the work itself.
    void Wait();

private:
    AsyncAction() = default;

    std::atomic<Status> m_status { Status::Started };
    std::thread m_thread;
};

}
