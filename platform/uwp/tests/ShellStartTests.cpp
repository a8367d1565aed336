// The program's start in a child process with an emptied environment, as on
// a machine without a display.
#include "platform/uwp/ShellStart.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Kest;

namespace {

struct ChildResult {
    int status { -1 };
    std::string errorOutput;
};

// Runs body in a child whose environment holds only the variables given; the
// child's exit status is body's result.
ChildResult RunInChild(const std::vector<std::pair<const char*, const char*>>& environment,
                       const std::function<int()>& body)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        clearenv();
        for (const auto& [name, value] : environment)
            setenv(name, value, 1);
        _exit(body());
    }
    close(fds[1]);
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof(buffer))) > 0)
        result.errorOutput.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

}

TEST(ShellStart, WithoutADisplayTheProgramStopsWithOneLine)
{
    const ChildResult child = RunInChild({}, [] {
        char name[] = "TheVesker";
        char* argv[] = { name, nullptr };
        return ShellStart::Run(1, argv);
    });
    EXPECT_NE(child.status, 0);
    EXPECT_EQ(child.errorOutput, std::string(ShellStart::NoDisplayMessage) + "\n");
    EXPECT_NE(child.errorOutput.find("xvfb-run -a scripts/run"), std::string::npos);
}

TEST(ShellStart, ADisplayAFrameCountOrAChosenDriverLetsItStart)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> environment;
        int frames;
        bool refused;
    };
    const Case cases[] = {
        { {}, 0, true },
        { { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } }, 0, true },
        { { { "DISPLAY", ":0" } }, 0, false },
        { { { "WAYLAND_DISPLAY", "wayland-0" } }, 0, false },
        { { { "SDL_VIDEODRIVER", "offscreen" } }, 0, false },
        { {}, 3, false },
        { {}, 1, false },
    };
    for (const Case& test : cases) {
        const int frames = test.frames;
        const ChildResult child
            = RunInChild(test.environment, [frames] { return ShellStart::FindNoDisplayReason(frames).empty() ? 0 : 1; });
        EXPECT_EQ(child.status, test.refused ? 1 : 0) << "frames " << frames << ", variables "
                                                      << test.environment.size();
    }
}
