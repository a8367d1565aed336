#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/RenderingLoop.h"

#include <cstdint>
#include <functional>

namespace Kest {

// The engine's frame driver on this platform. The page's frame calls Step
// once per frame: it ticks the application and draws it between the
// listener notifications, stops doing either once the application asked to
// exit, and can cap the frame rate.
class Win10RenderingLoop : public RenderingLoop {
    KEST_METAINFO(Win10RenderingLoop, RenderingLoop)
public:
    Win10RenderingLoop();
    ~Win10RenderingLoop() override;

    // A listener already present keeps its one entry.
    [[nodiscard]] TokenPtr<Listener> AddListener(Listener* listener) override;

    // One frame.
    void Step();
    // Asks the application to exit (code 0) unless it already did, telling
    // the listeners the loop ends.
    void Stop();
    // True when there is an application and it asked to exit.
    bool IsExitRequested() const;

    // Frames per second at most; 0 means no cap, negative values are ignored.
    int GetFrameRateLimit() const { return m_frameRateLimit; }
    void SetFrameRateLimit(int limit);
    int GetFrameCount() const { return m_frameCount; }
    void ResetFrameCount() { m_frameCount = 0; }
    size_t GetListenerCount() const { return m_listeners.GetCount(); }

    // The cap's sleep (tests record it instead of sleeping).
    void SetSleepFunction(std::function<void(int64_t ms)> sleep) { m_sleep = std::move(sleep); }

private:
    void BeginFrame();
    void EndFrame();
    void LimitFrameRate();

    AutoListenerList<Listener> m_listeners;
    int m_frameRateLimit { 0 };
    int m_frameCount { 0 };
    uint32_t m_frameStart { 0 };
    // Keep a frame from being begun or ended again from inside itself.
    bool m_inBegin { false };
    bool m_inEnd { false };
    bool m_exitNotified { false };
    std::function<void(int64_t ms)> m_sleep;
};

}
