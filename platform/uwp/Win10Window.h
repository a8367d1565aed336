#pragma once

#include "engine/app/Window.h"
#include "engine/render/GLSurface.h"

#include <cstdint>
#include <memory>

namespace Kest {

class CoreWindow;
class GLRenderDevice;
class GLStateCache;

// The engine's window over the platform window, and the GL surface drawn
// into. The logical screen is always 768 units high and as wide as the
// aspect ratio of the drawable makes it; every size change is passed on to
// the application.
class Win10Window : public Window, public GLSurface {
    KEST_METAINFO(Win10Window, Window)
public:
    static constexpr int LogicalHeight = 768;

    // The core window may be null: the window then has no title, no full
    // screen and no size events, and only follows SetSize.
    explicit Win10Window(CoreWindow* coreWindow = nullptr);
    ~Win10Window() override;

    bool IsPlatformWindow() const override { return true; }
    bool IsFullscreen() const override { return IsFullScreen(); }
    void SetFullscreen(bool fullscreen) override { SwitchFullScreen(fullscreen); }

    // Whether the view is in full-screen mode; IsWindowed is its negation.
    bool IsFullScreen() const;
    bool IsWindowed() const { return !IsFullScreen(); }
    // Enters or leaves full screen later, on the UI thread.
    void SwitchFullScreen(bool on);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    // The drawable size in pixels, every frame; an unchanged size is ignored.
    void SetSize(int width, int height) override;

    void SetPosition(int x, int y) override {}
    int GetPositionX() const override { return 0; }
    int GetPositionY() const override { return 0; }

    // Takes the window's size, follows its size changes and readies the
    // render device for the current context.
    void Initialize() override;
    void UpdateLayout() override;

    int GetLogicalWidth() const { return m_virtualWidth; }
    int GetLogicalHeight() const { return m_virtualHeight; }
    CoreWindow* GetCoreWindow() const { return m_coreWindow; }
    GLRenderDevice* GetRenderDevice() const { return m_renderDevice; }

protected:
    // Posts the new title to the UI thread's view.
    void OnTitleChanged() override;

private:
    // The next launch opens the way the window is now.
    void OnCoreWindowSizeChanged();

    int m_width { 0 };
    int m_height { 0 };
    int m_virtualWidth { 0 };
    int m_virtualHeight { 0 };
    CoreWindow* m_coreWindow { nullptr };
    int64_t m_sizeChangedToken { 0 };
    GLRenderDevice* m_renderDevice { nullptr };
    std::unique_ptr<GLStateCache> m_stateCache;
};

}
