#include "platform/uwp/OpenGLESPage.h"

#include "engine/core/FrameMemoryAllocator.h"
#include "engine/app/GameAppBase.h"
#include "engine/render/DistanceFieldTechniqueCache.h"
#include "engine/io/PlatformUtils.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "platform/linux/Application.h"
#include "platform/linux/ApplicationView.h"
#include "platform/linux/AsyncAction.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/DeviceConfiguration.h"
#include "platform/linux/LocalSettings.h"
#include "platform/linux/SdlEglTarget.h"
#include "platform/linux/TextServicesManager.h"
#include "platform/uwp/App.h"
#include "platform/uwp/AudioDeviceCA.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/EglGraphics.h"
#include "platform/uwp/PlatformServices.h"
#include "platform/uwp/ShellGameApp.h"
#include "platform/uwp/Win10ApplicationState.h"
#include "platform/uwp/Win10ApplicationStateAggregator.h"
#include "platform/uwp/Win10BadScreenMessage.h"
#include "platform/uwp/Win10Input.h"
#include "platform/uwp/Win10RenderingLoop.h"
#include "platform/uwp/Win10SplashVideo.h"
#include "platform/uwp/Win10Store.h"
#include "platform/uwp/Win10TimeSystem.h"
#include "platform/uwp/Win10VirtualKeyboard.h"
#include "platform/uwp/Win10WebView.h"
#include "platform/uwp/Win10Window.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace TheVesker_WindowsStore {

namespace {

constexpr const char* ScreenModeKey = "gamescreenmode";
constexpr int32_t FrameMemoryChunkSize = 262144;

std::mutex g_factoryMutex;
OpenGLESPage::GameAppFactory g_gameAppFactory;

OpenGLESPage::GameAppFactory CurrentGameAppFactory()
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    return g_gameAppFactory;
}

Kest::Application* LifecycleSource(App* app)
{
    return app ? static_cast<Kest::Application*>(app) : Kest::Application::Current();
}

}

void OpenGLESPage::SetGameAppFactory(GameAppFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_gameAppFactory = std::move(factory);
}

OpenGLESPage::OpenGLESPage(Kest::EglGraphics* graphics, App* app, const Markup& markup)
    : m_graphics(graphics)
    , m_app(app)
{
    InitWindowSize();

    // The markup: the GL panel fills the page; the message panel, the web
    // view element, the hidden text box and the focus target start collapsed
    // behind it; the splash video plays above everything.
    m_coreWindow = Kest::CoreWindow::GetForCurrentThread();
    Kest::UiDispatcher* dispatcher = m_coreWindow ? &m_coreWindow->GetDispatcher() : nullptr;
    for (Kest::UiElement* element : { static_cast<Kest::UiElement*>(&m_rootPanel), &m_swapChainPanel, &m_messagePanel,
                                      &m_webViewElement, static_cast<Kest::UiElement*>(&m_hiddenTextBox), &m_focusTarget })
        element->SetDispatcher(dispatcher);
    m_messagePanel.SetVisibility(Kest::UiElement::Visibility::Collapsed);
    m_webViewElement.SetVisibility(Kest::UiElement::Visibility::Collapsed);
    m_hiddenTextBox.SetVisibility(Kest::UiElement::Visibility::Collapsed);
    m_hiddenTextBox.SetIsTabStop(false);
    m_focusTarget.SetVisibility(Kest::UiElement::Visibility::Collapsed);
    m_rootPanel.Children() = { &m_swapChainPanel, &m_messagePanel, &m_webViewElement, &m_hiddenTextBox, &m_focusTarget };
    if (markup.splashElement) {
        m_ownedSplashMedia = std::make_unique<Kest::MediaElement>();
        m_ownedSplashMedia->SetSource(markup.splashSource ? markup.splashSource : "");
        m_ownedSplashMedia->SetDispatcher(dispatcher);
        m_splashMedia = m_ownedSplashMedia.get();
        m_rootPanel.Children().push_back(m_splashMedia);
    }
    if (m_coreWindow) {
        m_coreWindow->SetTextTarget(&m_hiddenTextBox);
        m_sizeToken = m_coreWindow->SizeChanged.Add([this](int, int) { UpdateLayout(); });
        m_closedToken = m_coreWindow->Closed.Add([this]() { HandleWindowClosed(); });
    }

    RegisterPlatformServices();
}

OpenGLESPage::~OpenGLESPage()
{
    if (m_badScreenMessage)
        m_badScreenMessage->Dispose();
    if (m_splashVideo)
        m_splashVideo->Dispose();
    if (m_webView)
        m_webView->Dispose();
    if (m_virtualKeyboard)
        m_virtualKeyboard->Dispose();
    if (m_input)
        m_input->Dispose();
    m_applicationState.reset();
    UnsubscribeLifecycle();
    m_stateAggregator.reset();
    StopTicker();
    if (m_coreWindow) {
        m_coreWindow->SizeChanged.Remove(m_sizeToken);
        m_coreWindow->Closed.Remove(m_closedToken);
        m_coreWindow->SetTextTarget(nullptr);
    }
    if (m_gameApp) {
        // The game's GPU objects go while their context is still current;
        // deleting the application also deletes the services registered
        // for it.
        std::lock_guard<Kest::CriticalSection> lock(m_surfaceLock);
        if (m_graphics && m_renderSurface != EGL_NO_SURFACE)
            m_graphics->MakeCurrent(m_renderSurface);
        if (m_gameApp->IsInitialized())
            m_gameApp->Uninitialize();
        m_gameApp.reset();
        m_renderingLoop = nullptr;
        m_engineWindow = nullptr;
    }
    DestroySurface();
}

void OpenGLESPage::InitWindowSize()
{
    try {
        Kest::LocalSettings& settings = Kest::LocalSettings::Values();
        const std::optional<Kest::SettingKind> kind = settings.GetKind(ScreenModeKey);
        if (kind && *kind != Kest::SettingKind::String)
            throw std::invalid_argument("the stored screen mode is not a text");
        if (settings.GetString(ScreenModeKey).value_or("").empty()) {
            Kest::ApplicationView::SetPreferredLaunchWindowingMode(Kest::ApplicationView::WindowingMode::FullScreen);
            settings.SetString(ScreenModeKey, "auto");
        }
    } catch (const std::exception& exception) {
        Kest::ReportHandledException(exception, "OpenGLESPage::InitWindowSize");
    }
}

void OpenGLESPage::RegisterPlatformServices()
{
    auto& services = Kest::ComponentContainer<Kest::Object>::Instance();
    if (!Kest::GameAppBase::Instance()) {
        // Before the application exists: its screen set-up reads the layout flag.
        Kest::DeviceConfiguration::Apply();
        services.Add(std::make_unique<Kest::Win10TimeSystem>());
        auto* loop = services.Add(std::make_unique<Kest::Win10RenderingLoop>());
        auto* memory = services.Add(std::make_unique<Kest::FrameMemoryAllocator>(loop, FrameMemoryChunkSize));
        auto* device = services.Add(std::make_unique<Kest::GLRenderDevice>(memory));
        auto* factory = services.Add(std::make_unique<Kest::GLRenderTechniqueFactory>(device));
        services.Add(std::make_unique<Kest::DistanceFieldTechniqueCache>(factory));
        m_engineWindow = services.Add(std::make_unique<Kest::Win10Window>(m_coreWindow));
        Kest::AudioDeviceCA::InstallApplicationFactory();
        GameAppFactory makeApp = CurrentGameAppFactory();
        m_gameApp = makeApp ? makeApp() : std::make_unique<Kest::ShellGameApp>();
    }
    m_renderingLoop = services.Find<Kest::Win10RenderingLoop>();
}

void OpenGLESPage::HandlePageLoaded()
{
    CreateSwapChainSurface();
    {
        std::lock_guard<Kest::CriticalSection> lock(m_surfaceLock);
        if (m_renderSurface != EGL_NO_SURFACE)
            m_graphics->MakeCurrent(m_renderSurface);
    }
    CreateBadScreenMessage();
    CreateApplicationState();
    CreateInput();
    Win10Store::Instance().LoadListingInformation();
    CreateWebView();
    CreateSplashVideo();
    // The first layout of the loaded page: the elements take the window's
    // size, and whatever follows sizes sees it.
    UpdateLayout();
    StartTicker();
}

void OpenGLESPage::UpdateLayout()
{
    if (!m_coreWindow)
        return;
    const auto width = static_cast<float>(m_coreWindow->GetWidth());
    const auto height = static_cast<float>(m_coreWindow->GetHeight());
    m_rootPanel.SetActualSize(width, height);
    m_swapChainPanel.SetActualSize(width, height);
    m_messagePanel.SetActualSize(width, height);
    if (m_splashMedia)
        m_splashMedia->SetActualSize(width, height);
}

void OpenGLESPage::CreateSwapChainSurface()
{
    if (!m_graphics || m_renderSurface != EGL_NO_SURFACE)
        return;
    const float scale = m_coreWindow ? static_cast<float>(m_coreWindow->GetRawPixelsPerViewPixel()) : 1.0f;
    Kest::EglGraphics::NativeDisplay native;
    Kest::EglWindowTarget target;
    if (m_coreWindow && m_coreWindow->GetSdlWindow()) {
        Kest::SdlEglTarget::Describe(m_coreWindow->GetSdlWindow(), native, target);
    } else if (m_coreWindow) {
        target.width = m_coreWindow->GetWidth();
        target.height = m_coreWindow->GetHeight();
    }
    m_renderSurface = m_graphics->CreateSurface(&target, &scale);
}

void OpenGLESPage::DestroySurface()
{
    if (m_renderSurface == EGL_NO_SURFACE)
        return;
    if (m_graphics && m_graphics->GetDisplay() != EGL_NO_DISPLAY) {
        // A surface that is current would live on until released.
        eglMakeCurrent(m_graphics->GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(m_graphics->GetDisplay(), m_renderSurface);
    }
    m_renderSurface = EGL_NO_SURFACE;
}

void OpenGLESPage::RecoverLostDevice()
{
    StopTicker();
    {
        std::lock_guard<Kest::CriticalSection> lock(m_surfaceLock);
        m_framePending.store(false);
        DestroySurface();
        if (!m_graphics)
            return;
        m_graphics->Cleanup();
        if (!m_graphics->Initialize())
            return;
        CreateSwapChainSurface();
    }
    {
        std::lock_guard<Kest::CriticalSection> lock(m_surfaceLock);
        if (m_renderSurface != EGL_NO_SURFACE)
            m_graphics->MakeCurrent(m_renderSurface);
    }
    CreateApplicationState();
    CreateInput();
    Win10Store::Instance().LoadListingInformation();
    StartTicker();
}

void OpenGLESPage::CreateBadScreenMessage()
{
    if (m_badScreenMessage)
        m_badScreenMessage->Dispose();
    m_badScreenMessage = std::make_unique<Win10BadScreenMessage>(&m_messagePanel, &m_swapChainPanel);
}

void OpenGLESPage::SubscribeLifecycle()
{
    Win10ApplicationStateAggregator* aggregator = m_stateAggregator.get();
    if (m_coreWindow) {
        m_visibilityToken = m_coreWindow->VisibilityChanged.Add(
            [aggregator](bool visible) { aggregator->OnVisibilityChanged(visible); });
        m_activatedToken = m_coreWindow->Activated.Add(
            [aggregator](bool deactivated) { aggregator->OnWindowActivated(deactivated); });
    }
    if (Kest::Application* application = LifecycleSource(m_app)) {
        m_suspendingToken = application->Suspending.Add([aggregator]() { aggregator->OnSuspending(); });
        m_resumingToken = application->Resuming.Add([aggregator]() { aggregator->OnResuming(); });
    }
}

void OpenGLESPage::UnsubscribeLifecycle()
{
    if (m_coreWindow) {
        m_coreWindow->VisibilityChanged.Remove(m_visibilityToken);
        m_coreWindow->Activated.Remove(m_activatedToken);
    }
    if (Kest::Application* application = LifecycleSource(m_app)) {
        application->Suspending.Remove(m_suspendingToken);
        application->Resuming.Remove(m_resumingToken);
    }
    m_visibilityToken = m_activatedToken = m_suspendingToken = m_resumingToken = 0;
}

void OpenGLESPage::CreateApplicationState()
{
    if (m_applicationState)
        return;
    UnsubscribeLifecycle();
    m_stateAggregator = std::make_unique<Win10ApplicationStateAggregator>();
    SubscribeLifecycle();
    m_applicationState = std::make_unique<Win10ApplicationState>(*m_stateAggregator);
    m_applicationState->Start();
}

void OpenGLESPage::CreateVirtualKeyboard()
{
    if (m_virtualKeyboard)
        return;
    m_virtualKeyboard = std::make_unique<Win10VirtualKeyboard>(&m_hiddenTextBox, &m_focusTarget);
    m_virtualKeyboard->SetWindow(m_engineWindow);
}

void OpenGLESPage::CreateInput()
{
    CreateVirtualKeyboard();
    if (m_input)
        return;
    m_input = std::make_unique<Win10Input>();
    m_input->Initialize(m_coreWindow, &m_swapChainPanel, &m_hiddenTextBox);
    // The desktop tells no input language of its own; the one the program
    // was configured with is reported once the input listens.
    if (const char* language = std::getenv("KEST_INPUT_LANGUAGE"); language && *language)
        Kest::TextServicesManager::ForCurrentView().SetInputLanguage(language);
}

void OpenGLESPage::CreateWebView()
{
    if (m_webView)
        return;
    m_webView = std::make_unique<Win10WebView>(&m_swapChainPanel, &m_webViewElement);
    m_webView->SetWindow(m_engineWindow);
}

void OpenGLESPage::CreateSplashVideo()
{
    if (!m_splashVideo && m_splashMedia) {
        m_splashPlaying = true;
        m_splashVideo = std::make_unique<Win10SplashVideo>(&m_rootPanel, m_splashMedia, &m_swapChainPanel);
        m_splashVideo->Finished.Add([this]() { m_splashPlaying = false; });
        m_splashMedia = nullptr;
    }
    if (m_splashVideo)
        m_splashVideo->Play();
}

bool OpenGLESPage::IsTickerRunning() const
{
    return m_tickerAction && m_tickerAction->GetStatus() == Kest::AsyncAction::Status::Started;
}

void OpenGLESPage::StartTicker()
{
    if (m_renderSurface == EGL_NO_SURFACE)
        return;
    if (IsTickerRunning())
        return;
    {
        std::lock_guard<Kest::CriticalSection> lock(m_surfaceLock);
        m_graphics->MakeCurrent(m_renderSurface);
    }
    // A stopped ticker's thread is finished with before a new one starts.
    m_tickerAction.reset();
    Kest::UiDispatcher* dispatcher = m_swapChainPanel.GetDispatcher();
    m_tickerAction = Kest::AsyncAction::Run(
        [this, dispatcher](Kest::AsyncAction& action) {
            while (action.GetStatus() == Kest::AsyncAction::Status::Started) {
                Kest::SleepMs(1);
                if (m_framePending.load())
                    continue;
                m_framePending.store(true);
                if (dispatcher)
                    dispatcher->RunIdleAsync([this]() { RunFrame(); });
            }
        },
        Kest::AsyncAction::Priority::High);
}

void OpenGLESPage::StopTicker()
{
    if (!m_tickerAction)
        return;
    m_tickerAction->Cancel();
    // The turn under way ends within a millisecond; waiting for it keeps the
    // thread from outliving the page. It may still post one frame.
    m_tickerAction->Wait();
    m_tickerAction.reset();
}

void OpenGLESPage::RunFrame()
{
    std::unique_lock<Kest::CriticalSection> lock(m_surfaceLock);
    const int state = m_applicationState ? static_cast<int>(m_applicationState->GetState()) : -1;
    if (m_renderSurface != EGL_NO_SURFACE && m_applicationState) {
        if (!Kest::GameAppBase::Instance() || state == Win10ApplicationState::Created
            || state == Win10ApplicationState::Exited) {
            m_applicationState->Start();
        } else if (!m_splashPlaying) {
            if (m_stateAggregator)
                m_stateAggregator->DispatchEvents();
            EGLint width = 0;
            EGLint height = 0;
            eglQuerySurface(m_graphics->GetDisplay(), m_renderSurface, EGL_WIDTH, &width);
            eglQuerySurface(m_graphics->GetDisplay(), m_renderSurface, EGL_HEIGHT, &height);
            if (m_engineWindow)
                m_engineWindow->SetSize(width, height);
            if (m_input)
                m_input->DispatchEvents();
            if (m_applicationState->GetState() == Win10ApplicationState::Visible && m_renderingLoop) {
                m_renderingLoop->Step();
                if (m_renderingLoop->IsExitRequested()) {
                    m_framePending.store(false);
                    m_applicationState->Exit();
                    return;
                }
            }
            ++m_presentCount;
            const EGLBoolean presented = m_present ? m_present(m_graphics->GetDisplay(), m_renderSurface)
                                                   : eglSwapBuffers(m_graphics->GetDisplay(), m_renderSurface);
            if (presented != EGL_TRUE) {
                if (Kest::UiDispatcher* dispatcher = m_swapChainPanel.GetDispatcher())
                    dispatcher->RunAsync(Kest::UiDispatcher::Priority::High, [this]() { RecoverLostDevice(); });
            }
        }
    }
    m_framePending.store(false);
}

void OpenGLESPage::HandleWindowClosed()
{
    if (m_applicationState)
        m_applicationState->Exit();
    if (Kest::Application* application = Kest::Application::Current())
        application->Exit();
}

}
