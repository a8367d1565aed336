#pragma once

#include <string>

namespace Kest {

// What the program's entry does: reads the command line, refuses to start
// where no window could be seen, and runs the application loop.
class ShellStart {
public:
    // The line shown when the program is started without a display.
    static constexpr const char* NoDisplayMessage =
        "TheVesker: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "to try the game without one, run: xvfb-run -a scripts/run";

    // The reason the program cannot start in this environment, empty when it
    // can. Without a display SDL falls back to an off-screen driver and the
    // game would run for ever unseen; a run that ends by itself (--frames) or
    // whose video driver was chosen on purpose is left alone.
    static std::string FindNoDisplayReason(int exitAfterFrames);

    // The whole program: the exit status of main.
    static int Run(int argc, char** argv);
};

}
