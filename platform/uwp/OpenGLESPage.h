#pragma once

#include "platform/linux/MediaElement.h"
#include "platform/linux/Panel.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/linux/UiElement.h"
#include "engine/core/CriticalSection.h"

#include <EGL/egl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Kest {
class AsyncAction;
class CoreWindow;
class EglGraphics;
class GameAppBase;
class Win10RenderingLoop;
class Win10Window;
}

namespace TheVesker_WindowsStore {

class App;
class Win10ApplicationState;
class Win10ApplicationStateAggregator;
class Win10BadScreenMessage;
class Win10Input;
class Win10SplashVideo;
class Win10VirtualKeyboard;
class Win10WebView;

// The page's markup, as far as it varies.
struct OpenGLESPageMarkup {
    // The media element of the splash video; without it no splash plays.
    bool splashElement { true };
    const char* splashSource { "Video/Splash.mp4" };
};

// The application's only page and the window's content. It hosts the GL
// surface, registers the engine's platform services and creates the game
// application once, makes the platform components when it is loaded, and
// runs the frames: a background ticker posts one frame at a time to the UI
// thread at idle priority, and each frame delivers the lifecycle codes and
// the input, steps the rendering loop and presents. A failed present
// rebuilds display, context and surface before the next frame.
class OpenGLESPage {
public:
    // Makes the game application; its constructor makes it the engine's
    // current application. The program's default makes the shell's own.
    using GameAppFactory = std::function<std::unique_ptr<Kest::GameAppBase>()>;
    static void SetGameAppFactory(GameAppFactory factory);

    using Markup = OpenGLESPageMarkup;

    // graphics must outlive the page; app may be null (tests).
    OpenGLESPage(Kest::EglGraphics* graphics, App* app, const Markup& markup = Markup());
    ~OpenGLESPage();
    OpenGLESPage(const OpenGLESPage&) = delete;
    OpenGLESPage& operator=(const OpenGLESPage&) = delete;

    void InitWindowSize();
    void RegisterPlatformServices();
    // The page was loaded into the window.
    void HandlePageLoaded();

    void CreateSwapChainSurface();
    void DestroySurface();
    void RecoverLostDevice();

    void CreateBadScreenMessage();
    void CreateApplicationState();
    void CreateVirtualKeyboard();
    void CreateInput();
    void CreateWebView();
    void CreateSplashVideo();

    void StartTicker();
    void StopTicker();
    void RunFrame();

    // The window was closed by the player: the application ends as after an
    // exit request.
    void HandleWindowClosed();

    // State for the shell and its tests.
    EGLSurface GetRenderSurface() const { return m_renderSurface; }
    bool IsTickerRunning() const;
    bool IsFramePending() const { return m_framePending.load(); }
    bool IsSplashPlaying() const { return m_splashPlaying; }
    Kest::Win10RenderingLoop* GetRenderingLoop() const { return m_renderingLoop; }
    Kest::Win10Window* GetEngineWindow() const { return m_engineWindow; }
    Win10Input* GetInput() const { return m_input.get(); }
    Win10ApplicationState* GetApplicationState() const { return m_applicationState.get(); }
    Win10ApplicationStateAggregator* GetStateAggregator() const { return m_stateAggregator.get(); }
    Win10BadScreenMessage* GetBadScreenMessage() const { return m_badScreenMessage.get(); }
    Win10SplashVideo* GetSplashVideo() const { return m_splashVideo.get(); }
    Win10VirtualKeyboard* GetVirtualKeyboard() const { return m_virtualKeyboard.get(); }
    Kest::GameAppBase* GetOwnedGameApp() const { return m_gameApp.get(); }
    Kest::UiElement& GetSwapChainPanel() { return m_swapChainPanel; }
    Kest::UiElement& GetMessagePanel() { return m_messagePanel; }
    Kest::PlatformTextBox& GetHiddenTextBox() { return m_hiddenTextBox; }
    Kest::UiElement& GetFocusTarget() { return m_focusTarget; }
    Kest::MediaElement* GetSplashMediaElement() const { return m_ownedSplashMedia.get(); }
    // How often a frame reached the present.
    int GetPresentCount() const { return m_presentCount; }
    // Replaces the present (tests make it fail); answers EGL_TRUE on success.
    void SetPresentFunction(std::function<EGLBoolean(EGLDisplay, EGLSurface)> present)
    {
        m_present = std::move(present);
    }

private:
    // Gives the page's elements the window's size.
    void UpdateLayout();
    void SubscribeLifecycle();
    void UnsubscribeLifecycle();

    // The markup's elements.
    Kest::Panel m_rootPanel;
    Kest::UiElement m_swapChainPanel;
    Kest::UiElement m_messagePanel;
    std::unique_ptr<Kest::MediaElement> m_ownedSplashMedia;
    // The page's reference to the splash element, dropped once the splash
    // video holds it.
    Kest::MediaElement* m_splashMedia { nullptr };
    Kest::UiElement m_webViewElement;
    Kest::PlatformTextBox m_hiddenTextBox;
    Kest::UiElement m_focusTarget;

    Kest::EglGraphics* m_graphics { nullptr };
    App* m_app { nullptr };
    Kest::CoreWindow* m_coreWindow { nullptr };
    EGLSurface m_renderSurface { EGL_NO_SURFACE };
    Kest::CriticalSection m_surfaceLock;
    std::shared_ptr<Kest::AsyncAction> m_tickerAction;
    Kest::Win10RenderingLoop* m_renderingLoop { nullptr };
    Kest::Win10Window* m_engineWindow { nullptr };
    std::unique_ptr<Win10SplashVideo> m_splashVideo;
    std::unique_ptr<Win10BadScreenMessage> m_badScreenMessage;
    std::unique_ptr<Win10WebView> m_webView;
    std::unique_ptr<Win10VirtualKeyboard> m_virtualKeyboard;
    std::unique_ptr<Win10ApplicationStateAggregator> m_stateAggregator;
    std::unique_ptr<Win10ApplicationState> m_applicationState;
    std::unique_ptr<Win10Input> m_input;
    std::unique_ptr<Kest::GameAppBase> m_gameApp;
    bool m_splashPlaying { false };
    // Set by the ticker thread, cleared by the UI thread.
    std::atomic<bool> m_framePending { false };
    int m_presentCount { 0 };
    std::function<EGLBoolean(EGLDisplay, EGLSurface)> m_present;

    int64_t m_sizeToken { 0 };
    int64_t m_closedToken { 0 };
    int64_t m_visibilityToken { 0 };
    int64_t m_activatedToken { 0 };
    int64_t m_suspendingToken { 0 };
    int64_t m_resumingToken { 0 };
};

}
