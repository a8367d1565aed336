#include "platform/uwp/App.h"

#include "engine/core/Log.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/SdlEglTarget.h"
#include "platform/linux/SdlMessageDialog.h"
#include "platform/linux/UrlLauncher.h"
#include "platform/uwp/AppStatisticsComponents.h"
#include "platform/uwp/OpenGLESPage.h"
#include "platform/uwp/PlatformServices.h"
#include "platform/uwp/SentryWrapper.h"
#include "platform/uwp/Win10Dispatcher.h"

#include <stdexcept>

namespace TheVesker_WindowsStore {

namespace {

// The attribution SDK's version as the statistics report it.
constexpr const char* AttributionSdkVersion = "2.4.1.0";

}

App::App()
{
    SentryWrapper::Instance().Initialize();
}

App::~App()
{
    m_page.reset();
    m_dispatcher.reset();
    m_graphics.Cleanup();
}

void App::OnLaunched(const Kest::ActivationArgs& args)
{
    AppStatisticsComponents& statistics = AppStatisticsComponents::Instance();
    statistics.StartAttribution();
    if (!ShowMainPage(args))
        return;
    statistics.OnLaunchCompleted();
    statistics.ReportSdk(AttributionSdkVersion);
}

void App::OnActivated(const Kest::ActivationArgs& args)
{
    ShowMainPage(args);
}

bool App::ShowMainPage(const Kest::ActivationArgs& args)
{
    if (m_page) {
        InitializeArguments(args);
        return true;
    }
    Kest::CoreWindow* window = Kest::CoreWindow::GetForCurrentThread();
    if (!m_failureDialog) {
        m_failureDialog = std::make_unique<Kest::SdlMessageDialog>(window ? window->GetSdlWindow() : nullptr);
        Kest::EglGraphics::FailureUi ui;
        ui.dialog = m_failureDialog.get();
        ui.openAddress = [](const std::string& address) { Kest::UrlLauncher::Launch(address); };
        ui.exitApplication = [this]() { Exit(); };
        m_graphics.SetFailureUi(std::move(ui));
    }
    if (window && window->GetSdlWindow()) {
        Kest::EglGraphics::NativeDisplay native;
        Kest::EglWindowTarget target;
        Kest::SdlEglTarget::Describe(window->GetSdlWindow(), native, target);
        m_graphics.SetNativeDisplay(native);
    }
    if (!m_graphics.Initialize())
        return false;
    if (!m_unhandledToken) {
        m_unhandledToken = UnhandledException.Add([](const std::string& type, const std::string& message) {
            Kest::ReportUnhandledException(type, message);
        });
    }
    if (!m_dispatcher)
        m_dispatcher = std::make_unique<Win10Dispatcher>(window);
    InitializeStatusBar();
    Kest::NotifySocialBridgeLaunched();
    m_page = std::make_unique<OpenGLESPage>(&m_graphics, this);
    InitializeArguments(args);
    if (window) {
        window->Activate();
        // The page is loaded once the window shows it, after the work that
        // is already queued.
        OpenGLESPage* page = m_page.get();
        window->GetDispatcher().RunAsync(Kest::UiDispatcher::Priority::Normal,
                                         [page]() { page->HandlePageLoaded(); });
    }
    return true;
}

void App::InitializeArguments(const Kest::ActivationArgs& args)
{
    try {
        if (args.kind == Kest::ActivationArgs::Protocol)
            Kest::HandleLaunchUri(args.uri);
    } catch (const std::exception& exception) {
        Kest::ReportHandledException(exception, "App::InitializeArguments");
    }
}

void App::InitializeStatusBar()
{
    // Only a phone shows a status bar over the game, and this platform
    // never runs on one: there is nothing to hide.
}

}
