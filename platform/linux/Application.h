#pragma once

#include "platform/linux/PlatformEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace Kest {

class CoreWindow;

// How the program was started: a plain launch, or for an address of the
// program's own scheme (a protocol activation).
struct ActivationArgs {
    enum Kind { Launch = 0, Protocol = 4 };

    Kind kind { Launch };
    std::string uri;
    std::string arguments;
};

// The one application object and the UI thread's loop. Start makes the
// window, creates the application through the factory, launches or
// activates it, then reads window events and runs the dispatcher's work
// until Exit; the application is destroyed before the window.
class Application {
public:
    struct StartOptions {
        // The window's title and its size when not in full screen.
        std::string title { "TheVesker" };
        int width { 1280 };
        int height { 720 };
    };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // Answers the process's exit status: 0, or 1 when there was no window.
    static int Start(const std::function<std::unique_ptr<Application>()>& factory, const ActivationArgs& args,
                     const StartOptions& options);
    // The activation a command line asks for: an argument holding "://" is
    // an address to open; everything is kept as the arguments text.
    static ActivationArgs ParseCommandLine(int argc, char** argv);

    // Ends the loop after the work that runs now.
    void Exit();

    // The system suspends or resumes the application (any thread).
    PlatformEvent<> Suspending;
    PlatformEvent<> Resuming;
    // An exception left work of the UI thread (type name and message); the
    // program ends after the handlers ran.
    PlatformEvent<const std::string&, const std::string&> UnhandledException;

protected:
    virtual void OnLaunched(const ActivationArgs& args) {}
    virtual void OnActivated(const ActivationArgs& args) {}
};

}
