#include "platform/uwp/ShellGameApp.h"

#include "engine/render/ClearParams.h"
#include "engine/render/RenderDevice.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<int> g_exitAfterFrames { 0 };

}

void ShellGameApp::SetExitAfterFrames(int frames)
{
    g_exitAfterFrames.store(frames > 0 ? frames : 0);
}

int ShellGameApp::GetExitAfterFrames()
{
    return g_exitAfterFrames.load();
}

ShellGameApp::ShellGameApp()
    : m_exitAfterFrames(g_exitAfterFrames.load())
{
}

void ShellGameApp::Update(float dt)
{
    // The exit is asked for at the start of the frame after the last one: a
    // frame whose update asks for it is neither drawn nor presented.
    if (m_exitAfterFrames > 0 && m_updates >= m_exitAfterFrames) {
        RequestExit(0);
        return;
    }
    GameAppBase::Update(dt);
    ++m_updates;
}

void ShellGameApp::Draw()
{
    RenderDevice* device = GetRenderDevice();
    if (!device || IsRenderingDisabled())
        return;
    device->BeginFrame();
    ClearParams clear;
    clear.clearColor = true;
    for (int i = 0; i < 4; ++i)
        clear.color[i] = ClearColor[i];
    device->Clear(clear);
    device->EndFrame();
    ++m_draws;
}

}
