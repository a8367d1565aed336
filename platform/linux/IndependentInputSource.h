#pragma once

#include "platform/linux/PlatformEvent.h"
#include "platform/linux/PointerPoint.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Kest {

// Pointer input of the window delivered on a thread of the caller's choice:
// the window posts each pointer reading from the UI thread, and the thread
// that runs ProcessEvents raises the matching event. Quit ends
// ProcessEvents; readings posted after that are dropped.
class IndependentInputSource {
public:
    enum class Kind { Pressed, Moved, Released, WheelChanged, Entered, Exited };

    IndependentInputSource() = default;
    IndependentInputSource(const IndependentInputSource&) = delete;
    IndependentInputSource& operator=(const IndependentInputSource&) = delete;

    // Any thread.
    void Post(Kind kind, const PointerPoint& point);
    // Runs the pointer events on the calling thread until Quit.
    void ProcessEvents();
    // Raises what is queued now on the calling thread, then returns.
    void ProcessQueued();
    void Quit();
    bool IsQuitRequested() const;

    // The cursor shown over the window while this source has it (an id of
    // the application's cursor resources; 0 is the system arrow).
    void SetPointerCursor(int cursorId) { m_cursorId = cursorId; }
    int GetPointerCursor() const { return m_cursorId; }

    PlatformEvent<const PointerPoint&> PointerPressed;
    PlatformEvent<const PointerPoint&> PointerMoved;
    PlatformEvent<const PointerPoint&> PointerReleased;
    PlatformEvent<const PointerPoint&> PointerWheelChanged;
    PlatformEvent<const PointerPoint&> PointerEntered;
    PlatformEvent<const PointerPoint&> PointerExited;

private:
    struct Reading {
        Kind kind;
        PointerPoint point;
    };

    void Raise(const Reading& reading);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Reading> m_readings;
    bool m_quit { false };
    int m_cursorId { 0 };
};

}
