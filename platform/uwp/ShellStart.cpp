#include "platform/uwp/ShellStart.h"

#include "platform/linux/Application.h"
#include "platform/uwp/App.h"
#include "platform/uwp/ShellGameApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Kest {

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}

std::string ShellStart::FindNoDisplayReason(int exitAfterFrames)
{
    if (exitAfterFrames > 0 || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER"))
        return {};
    return NoDisplayMessage;
}

int ShellStart::Run(int argc, char** argv)
{
    int exitAfterFrames = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            exitAfterFrames = std::atoi(argv[i + 1]);
    }
    const std::string reason = FindNoDisplayReason(exitAfterFrames);
    if (!reason.empty()) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 2;
    }
    ShellGameApp::SetExitAfterFrames(exitAfterFrames);
    Application::StartOptions options;
    return Application::Start([]() { return std::make_unique<TheVesker_WindowsStore::App>(); },
                              Application::ParseCommandLine(argc, argv), options);
}

}
