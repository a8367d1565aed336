#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/CriticalSection.h"

#include <cstdint>
#include <vector>

namespace TheVesker_WindowsStore {

// Receives the application's lifecycle events on the main thread, one call per
// queued event. All callbacks do nothing by default.
class Win10ApplicationStateListener {
public:
    virtual ~Win10ApplicationStateListener() = default;

    virtual void OnActivated() {}
    virtual void OnVisible() {}
    virtual void OnHidden() {}
    virtual void OnDeactivated() {}
    virtual void OnExit() {}
};

// Collects the system's lifecycle notifications, which arrive on other threads,
// as small codes and hands them to its listeners during the frame, because all
// game code runs on the main thread.
class Win10ApplicationStateAggregator : public Kest::AutoListenerList<Win10ApplicationStateListener> {
public:
    using Listener = Win10ApplicationStateListener;

    // Lifecycle codes in the queue.
    enum Code : int32_t {
        CodeActivated = 0,
        CodeHidden = 1,
        CodeVisible = 2,
        CodeDeactivated = 3,
        CodeExit = 4, // nothing queues it; listeners still understand it
    };

    // Starts with one "visible" event queued: the window is shown when the
    // application starts.
    Win10ApplicationStateAggregator();
    ~Win10ApplicationStateAggregator() override;

    // Event sources; any thread may call them.
    void OnVisibilityChanged(bool visible) { Queue(visible ? CodeVisible : CodeHidden); }
    void OnWindowActivated(bool deactivated) { Queue(deactivated ? CodeDeactivated : CodeActivated); }
    void OnSuspending() { Queue(CodeHidden); }
    void OnResuming() { Queue(CodeVisible); }
    void Queue(int32_t code);

    // Main thread, once per frame: delivers every code queued since the last call,
    // in arrival order, to every listener. Unknown codes are skipped.
    void DispatchEvents();

    // Codes waiting for the next dispatch.
    std::vector<int32_t> GetPending() const;

private:
    std::vector<int32_t> m_pending;
    mutable Kest::CriticalSection m_pendingLock;
};

}
