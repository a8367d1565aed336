#pragma once

#include <atomic>
#include <thread>

namespace Kest {

// The engine's worker-thread base: one platform thread running Run. A derived
// class must end its body and join (its own stop operation) before it is
// destroyed, because the body calls into the derived object.
class Thread {
public:
    Thread() = default;
    // Joins a joinable thread; it does not ask the body to end.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts a new thread running Run unless one is running; a previous thread
    // that has ended is joined first. Failing to create the thread raises the
    // standard thread error.
    void Start();
    // True from Start until the body has returned.
    bool IsRunning() const { return m_running.load(); }
    bool IsJoinable() const { return m_thread.joinable(); }
    void Join();

protected:
    // The thread body.
    virtual void Run() = 0;

private:
    std::atomic<bool> m_running { false };
    std::thread m_thread;
};

}
