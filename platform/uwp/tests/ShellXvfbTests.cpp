// The whole program in-process on a real X server (Xvfb, started by the
// test): the window, its GL surface, the frames and the close button.
#include "platform/linux/Application.h"
#include "platform/linux/ApplicationView.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/LocalSettings.h"
#include "platform/uwp/App.h"
#include "platform/uwp/OpenGLESPage.h"
#include "platform/uwp/ShellGameApp.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// SDL reaches the session bus through libdbus, which keeps allocations for
// the process's life; it is loaded for good below so that they can be named.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

// Mesa's drivers keep memory for the process's life and are unloaded when the
// last display is terminated, which leaves that memory looking leaked. Kept
// loaded for this test program, the memory stays reachable.
const bool g_driversKept = [] {
    for (const char* driver : { "libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so" })
        dlopen(driver, RTLD_NOW | RTLD_NODELETE);
    return true;
}();

}

using namespace Kest;

namespace {

// An X server of the test's own; its display number is chosen by the server.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        pollfd wait { fds[0], POLLIN, 0 };
        char text[16] = {};
        if (m_pid > 0 && poll(&wait, 1, 10000) == 1 && read(fds[0], text, sizeof(text) - 1) > 0) {
            const std::string number(text, std::strcspn(text, "\n"));
            if (AcceptsConnections(number))
                m_display = ":" + number;
        }
        close(fds[0]);
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

private:
    // The server names its display a moment before it serves clients: ready
    // is when it answers a connection setup with success.
    static bool AcceptsConnections(const std::string& number)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "/tmp/.X11-unix/X%s", number.c_str());
        // Little-endian setup request for protocol 11.0 without authorisation.
        const unsigned char setup[12] = { 'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        for (int attempt = 0; attempt < 500; ++attempt) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            bool ready = false;
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                && write(fd, setup, sizeof(setup)) == static_cast<ssize_t>(sizeof(setup))) {
                pollfd answer { fd, POLLIN, 0 };
                unsigned char status = 0;
                ready = poll(&answer, 1, 1000) == 1 && read(fd, &status, 1) == 1 && status == 1;
            }
            close(fd);
            if (ready)
                return true;
            usleep(10000);
        }
        return false;
    }

    pid_t m_pid { -1 };
    std::string m_display;
};

// Looks at the program from inside: on the frame given it reads the window's
// title and size and, once the frame is cleared, a pixel; a few frames later
// it closes the window the way the player does.
class ProbeApp : public ShellGameApp {
public:
    static inline std::string title;
    static inline int width = 0;
    static inline int height = 0;
    static inline bool fullScreen = false;
    static inline uint8_t pixel[4] = {};
    static inline int frames = 0;

    void Update(float dt) override
    {
        ShellGameApp::Update(dt);
        frames = GetUpdateCount();
        if (frames == 5) {
            SDL_Window* window = CoreWindow::GetForCurrentThread()->GetSdlWindow();
            title = SDL_GetWindowTitle(window);
            SDL_GetWindowSize(window, &width, &height);
            fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        }
        if (frames == 8) {
            SDL_Event quit {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void Draw() override
    {
        ShellGameApp::Draw();
        if (GetUpdateCount() == 5)
            glReadPixels(20, 20, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
};

class ShellOnXvfb : public ::testing::Test {
protected:
    // One server for the suite: the program is started on it once per test.
    static void SetUpTestSuite() { s_server = new Xvfb(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        if (s_server->Display().empty())
            GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
        for (const char* name : { "DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER" }) {
            const char* value = std::getenv(name);
            m_savedEnvironment.push_back({ name, value ? value : "", value != nullptr });
        }
        setenv("DISPLAY", s_server->Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SetLocalFolderOverride(m_folder.Path().string());
        LocalSettings::Values().Reload();
        ApplicationView::Reload();
        TheVesker_WindowsStore::OpenGLESPage::SetGameAppFactory([] { return std::make_unique<ProbeApp>(); });
        ProbeApp::frames = 0;
    }
    void TearDown() override
    {
        for (const auto& saved : m_savedEnvironment) {
            if (saved.set)
                setenv(saved.name, saved.value.c_str(), 1);
            else
                unsetenv(saved.name);
        }
        TheVesker_WindowsStore::OpenGLESPage::SetGameAppFactory(nullptr);
        SetLocalFolderOverride("");
        LocalSettings::Values().Reload();
        ApplicationView::Reload();
    }

    int Run()
    {
        Application::StartOptions options;
        options.width = 1024;
        options.height = 700;
        Testing::LogRecorder log;
        const int status = Application::Start(
            [] { return std::make_unique<TheVesker_WindowsStore::App>(); }, ActivationArgs(), options);
        for (const std::string& line : log.Lines())
            std::fprintf(stderr, "%s", line.c_str());
        return status;
    }

    struct SavedVariable {
        const char* name;
        std::string value;
        bool set;
    };

    static inline Xvfb* s_server = nullptr;
    Testing::TempDir m_folder;
    std::vector<SavedVariable> m_savedEnvironment;
};

}

TEST_F(ShellOnXvfb, OpensTheWindowDrawsFramesAndEndsWhenClosed)
{
    LocalSettings::Values().SetString("gamescreenmode", "auto");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ProbeApp::frames, 8) << "the close ended the program";
    EXPECT_EQ(ProbeApp::title, "TheVesker");
    EXPECT_EQ(ProbeApp::width, 1024);
    EXPECT_EQ(ProbeApp::height, 700);
    EXPECT_FALSE(ProbeApp::fullScreen);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ProbeApp::pixel[i], ShellGameApp::ClearColor[i]) << "channel " << i;
}

TEST_F(ShellOnXvfb, TheFirstLaunchFillsTheScreen)
{
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ProbeApp::fullScreen);
    EXPECT_EQ(ProbeApp::width, 1280);
    EXPECT_EQ(ProbeApp::height, 800);
    EXPECT_EQ(LocalSettings::Values().GetString("gamescreenmode"), "auto");
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::FullScreen);
}
