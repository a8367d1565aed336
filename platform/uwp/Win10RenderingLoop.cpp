#include "platform/uwp/Win10RenderingLoop.h"

#include "engine/app/GameAppBase.h"
#include "engine/io/PlatformUtils.h"
#include "engine/time/Stats.h"

namespace Kest {

Win10RenderingLoop::Win10RenderingLoop() = default;

Win10RenderingLoop::~Win10RenderingLoop() = default;

TokenPtr<RenderingLoop::Listener> Win10RenderingLoop::AddListener(Listener* listener)
{
    return m_listeners.AddListener(listener);
}

bool Win10RenderingLoop::IsExitRequested() const
{
    GameAppBase* app = GameAppBase::Instance();
    return app && app->IsExitRequested();
}

void Win10RenderingLoop::SetFrameRateLimit(int limit)
{
    if (limit >= 0)
        m_frameRateLimit = limit;
}

void Win10RenderingLoop::Step()
{
    if (!IsExitRequested())
        BeginFrame();
    if (!IsExitRequested()) {
        EndFrame();
        LimitFrameRate();
    } else if (!m_exitNotified) {
        m_listeners.Notify([](Listener& listener) { listener.OnLoopExit(); });
        m_exitNotified = true;
    }
}

void Win10RenderingLoop::Stop()
{
    if (IsExitRequested())
        return;
    if (GameAppBase* app = GameAppBase::Instance())
        app->RequestExit(0);
    m_listeners.Notify([](Listener& listener) { listener.OnLoopExit(); });
}

void Win10RenderingLoop::BeginFrame()
{
    if (m_inBegin || m_inEnd)
        return;
    Stats::Registry::Instance().ResetPerFrame();
    ++m_frameCount;
    m_frameStart = static_cast<uint32_t>(GetMonotonicMs());
    m_inBegin = true;
    m_listeners.Notify([](Listener& listener) { listener.OnBeforeUpdate(); });
    if (GameAppBase* app = GameAppBase::Instance())
        app->Tick();
    m_listeners.Notify([](Listener& listener) { listener.OnAfterUpdate(); });
    m_listeners.Notify([](Listener& listener) { listener.OnUpdateDone(); });
    m_inBegin = false;
}

void Win10RenderingLoop::EndFrame()
{
    if (m_inBegin || m_inEnd)
        return;
    m_inEnd = true;
    m_listeners.Notify([](Listener& listener) { listener.OnBeforeDraw(); });
    if (GameAppBase* app = GameAppBase::Instance()) {
        app->Draw();
        app->OnFrameDrawn();
    }
    m_listeners.Notify([](Listener& listener) { listener.OnAfterDraw(); });
    m_listeners.Notify([](Listener& listener) { listener.OnDrawDone(); });
    m_inEnd = false;
}

void Win10RenderingLoop::LimitFrameRate()
{
    if (m_inBegin || m_inEnd || m_frameRateLimit <= 0)
        return;
    auto sleep = [this](int64_t ms) {
        if (m_sleep)
            m_sleep(ms);
        else
            SleepMs(ms);
    };
    uint32_t elapsed = static_cast<uint32_t>(GetMonotonicMs()) - m_frameStart;
    if (elapsed == 0) {
        sleep(1);
        elapsed = 1;
    }
    const float frameMs = 1000.0f / static_cast<float>(m_frameRateLimit);
    if (frameMs > static_cast<float>(elapsed))
        sleep(static_cast<int64_t>(frameMs - static_cast<float>(elapsed)));
}

}
