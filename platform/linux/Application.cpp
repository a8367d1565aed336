#include "platform/linux/Application.h"

#include "engine/core/Log.h"
#include "platform/linux/CoreWindow.h"

#include <SDL.h>

#include <exception>
#include <typeinfo>

namespace Kest {

namespace {

Application* g_current = nullptr;

// Longest wait for work between two reads of the window's events, so that
// input is read soon while nothing is posted.
constexpr int EventPollMs = 2;

}

Application::Application()
{
    g_current = this;
}

Application::~Application()
{
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current()
{
    return g_current;
}

void Application::Exit()
{
    if (CoreWindow* window = CoreWindow::GetForCurrentThread())
        window->GetDispatcher().Quit();
}

ActivationArgs Application::ParseCommandLine(int argc, char** argv)
{
    ActivationArgs args;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!args.arguments.empty())
            args.arguments += ' ';
        args.arguments += argument;
        if (args.uri.empty() && argument.find("://") != std::string::npos) {
            args.kind = ActivationArgs::Protocol;
            args.uri = argument;
        }
    }
    return args;
}

int Application::Start(const std::function<std::unique_ptr<Application>()>& factory, const ActivationArgs& args,
                       const StartOptions& options)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log("[Application]: Can't start the video system: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        CoreWindow::Options windowOptions;
        windowOptions.title = options.title;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        CoreWindow window(windowOptions);
        if (!window.GetSdlWindow()) {
            status = 1;
        } else {
            std::unique_ptr<Application> application = factory ? factory() : nullptr;
            if (application) {
                Application* app = application.get();
                window.Suspending.Add([app]() { app->Suspending.Raise(); });
                window.Resuming.Add([app]() { app->Resuming.Raise(); });
                if (args.kind == ActivationArgs::Launch)
                    app->OnLaunched(args);
                else
                    app->OnActivated(args);
                UiDispatcher& dispatcher = window.GetDispatcher();
                try {
                    while (!dispatcher.IsQuitRequested()) {
                        window.PumpEvents();
                        if (dispatcher.RunPending() == 0 && !dispatcher.IsQuitRequested())
                            dispatcher.WaitForWork(EventPollMs);
                    }
                } catch (const std::exception& exception) {
                    app->UnhandledException.Raise(typeid(exception).name(), exception.what());
                    throw;
                }
                window.Suspending.Clear();
                window.Resuming.Clear();
            }
            // The application goes while its window still exists: its page
            // releases what it made on the window.
            application.reset();
        }
    }
    SDL_Quit();
    return status;
}

}
