#include "platform/linux/Application.h"
#include "platform/uwp/App.h"
#include "platform/uwp/ShellGameApp.h"

#include <cstdlib>
#include <cstring>
#include <memory>

// Program entry: hands control to the application loop, which creates the
// one App. "--frames N" ends the program by itself after N frames, so that
// it can be tried without a player (under Xvfb, for example).
int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            Kest::ShellGameApp::SetExitAfterFrames(std::atoi(argv[i + 1]));
    }
    Kest::Application::StartOptions options;
    return Kest::Application::Start(
        []() { return std::make_unique<TheVesker_WindowsStore::App>(); },
        Kest::Application::ParseCommandLine(argc, argv), options);
}
