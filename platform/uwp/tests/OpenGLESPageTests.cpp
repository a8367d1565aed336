// The page over a real EGL context on Mesa's surfaceless platform (an
// off-screen surface), with a window object that has no SDL window behind it.
#include "platform/uwp/OpenGLESPage.h"
#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/DistanceFieldTechniqueCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "platform/linux/ApplicationView.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/LocalSettings.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/EglGraphics.h"
#include "platform/uwp/ShellGameApp.h"
#include "platform/uwp/Win10ApplicationState.h"
#include "platform/uwp/Win10Input.h"
#include "platform/uwp/Win10RenderingLoop.h"
#include "platform/uwp/Win10SplashVideo.h"
#include "platform/uwp/Win10TimeSystem.h"
#include "platform/uwp/Win10Window.h"
#include "ShellTestApp.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/ScriptedMessageDialog.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using namespace TheVesker_WindowsStore;

namespace {

// A fresh local folder and a detached window for every test; the page's
// game application comes from the factory given.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocalFolderOverride(m_folder.Path().string());
        LocalSettings::Values().Reload();
        ApplicationView::Reload();
        m_window = std::make_unique<CoreWindow>(Detached());
    }
    void TearDown() override
    {
        // Mesa keeps per-thread state of the context until the thread lets go.
        m_graphics.Cleanup();
        eglReleaseThread();
        OpenGLESPage::SetGameAppFactory(nullptr);
        m_window.reset();
        SetLocalFolderOverride("");
        LocalSettings::Values().Reload();
        ApplicationView::Reload();
    }

    static CoreWindow::Options Detached()
    {
        CoreWindow::Options options;
        options.createWindow = false;
        options.width = 64;
        options.height = 36;
        return options;
    }

    // A recording application, kept by the page that creates it.
    Testing::ShellTestApp* UseTestApp()
    {
        OpenGLESPage::SetGameAppFactory([this] {
            auto app = std::make_unique<Testing::ShellTestApp>();
            m_app = app.get();
            return app;
        });
        return nullptr;
    }

    bool InitializeGraphics()
    {
        return m_graphics.Initialize();
    }

    Testing::TempDir m_folder;
    std::unique_ptr<CoreWindow> m_window;
    EglGraphics m_graphics;
    Testing::ShellTestApp* m_app { nullptr };
};

OpenGLESPage::Markup NoSplash()
{
    OpenGLESPage::Markup markup;
    markup.splashElement = false;
    return markup;
}

}

TEST_F(PageTest, TheFirstLaunchAsksForFullScreenAndStoresAuto)
{
    UseTestApp();
    {
        OpenGLESPage page(nullptr, nullptr, NoSplash());
    }
    EXPECT_EQ(LocalSettings::Values().GetString("gamescreenmode"), "auto");
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::FullScreen);

    // The next launch leaves the mode to the platform.
    ApplicationView::SetPreferredLaunchWindowingMode(ApplicationView::WindowingMode::Auto);
    {
        OpenGLESPage page(nullptr, nullptr, NoSplash());
    }
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::Auto);
}

TEST_F(PageTest, AStoredModeThatIsNoTextIsReportedAndLeftAlone)
{
    UseTestApp();
    LocalSettings::Values().SetInt32("gamescreenmode", 5);
    Testing::LogRecorder log;
    {
        OpenGLESPage page(nullptr, nullptr, NoSplash());
    }
    EXPECT_TRUE(log.Contains("OpenGLESPage::InitWindowSize"));
    EXPECT_EQ(LocalSettings::Values().GetInt32("gamescreenmode"), 5);
    EXPECT_EQ(ApplicationView::GetPreferredLaunchWindowingMode(), ApplicationView::WindowingMode::Auto);
}

TEST_F(PageTest, RegistersTheServicesInOrderOnce)
{
    UseTestApp();
    OpenGLESPage page(nullptr, nullptr, NoSplash());
    const auto& services = ComponentContainer<Object>::Instance().GetComponents();
    std::vector<std::string> names;
    for (Object* service : services)
        names.push_back(service->GetMetainfo()->name);
    EXPECT_EQ(names, (std::vector<std::string> { "Win10TimeSystem", "Win10RenderingLoop", "FrameMemoryAllocator",
                                                 "GLRenderDevice", "GLRenderTechniqueFactory",
                                                 "DistanceFieldTechniqueCache", "Win10Window" }));
    ASSERT_NE(m_app, nullptr);
    EXPECT_EQ(GameAppBase::Instance(), m_app);
    EXPECT_EQ(page.GetRenderingLoop(), services[1]);
    EXPECT_EQ(page.GetEngineWindow(), services[6]);
    auto* memory = static_cast<FrameMemoryAllocator*>(services[2]);
    EXPECT_EQ(memory->GetChunkSize(), 262144);

    // A second page finds the services and makes no second set.
    OpenGLESPage second(nullptr, nullptr, NoSplash());
    EXPECT_EQ(ComponentContainer<Object>::Instance().GetCount(), 7u);
    EXPECT_EQ(second.GetRenderingLoop(), services[1]);
    EXPECT_EQ(second.GetEngineWindow(), nullptr);
    EXPECT_EQ(second.GetOwnedGameApp(), nullptr);
}

TEST_F(PageTest, WithoutASurfaceNoTickerRunsAndFramesDoNothing)
{
    UseTestApp();
    OpenGLESPage page(nullptr, nullptr, NoSplash());
    page.HandlePageLoaded();
    EXPECT_EQ(page.GetRenderSurface(), EGL_NO_SURFACE);
    EXPECT_FALSE(page.IsTickerRunning());
    EXPECT_NE(page.GetApplicationState(), nullptr);
    page.RunFrame();
    EXPECT_EQ(page.GetPresentCount(), 0);
    EXPECT_FALSE(page.IsFramePending());
}

TEST_F(PageTest, FramesWaitForTheSplashThenRunTheLoopAndPresent)
{
    if (!InitializeGraphics())
        GTEST_SKIP() << "no EGL display";
    UseTestApp();
    OpenGLESPage page(&m_graphics, nullptr);
    page.HandlePageLoaded();
    ASSERT_NE(page.GetRenderSurface(), EGL_NO_SURFACE);
    EXPECT_TRUE(page.IsTickerRunning());
    page.StopTicker();
    EXPECT_FALSE(page.IsTickerRunning());
    EXPECT_TRUE(page.IsSplashPlaying());
    EXPECT_EQ(m_app->journal, (std::vector<std::string> { "initialize" }));
    EXPECT_EQ(page.GetApplicationState()->GetState(), Win10ApplicationState::Started);

    page.GetInput()->OnWindowKeyDown(65);
    page.RunFrame();
    EXPECT_EQ(page.GetPresentCount(), 0) << "nothing while the splash plays";

    // The splash has no video to play: it reports a failure and ends.
    m_window->GetDispatcher().RunPending();
    EXPECT_FALSE(page.IsSplashPlaying());
    Testing::InputJournal input;
    auto token = m_app->AddInputListener(&input);
    page.RunFrame();
    EXPECT_EQ(page.GetPresentCount(), 1);
    EXPECT_EQ(m_app->journal, (std::vector<std::string> { "initialize", "foreground", "update", "draw", "drawn" }));
    EXPECT_EQ(input.lines, (std::vector<std::string> { "keydown 65" }));
    EXPECT_EQ(page.GetEngineWindow()->GetWidth(), 64);
    EXPECT_EQ(page.GetEngineWindow()->GetLogicalWidth(), 1365);
    EXPECT_FALSE(page.IsFramePending());
}

TEST_F(PageTest, TheTickerKeepsOneFrameOutstanding)
{
    if (!InitializeGraphics())
        GTEST_SKIP() << "no EGL display";
    UseTestApp();
    OpenGLESPage page(&m_graphics, nullptr, NoSplash());
    page.HandlePageLoaded();
    page.StartTicker(); // already running: nothing
    for (int i = 0; i < 2000 && m_window->GetDispatcher().GetPendingCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_window->GetDispatcher().GetPendingCount(), 1u);
    EXPECT_TRUE(page.IsFramePending());
    m_window->GetDispatcher().RunPending();
    EXPECT_EQ(page.GetPresentCount(), 1);
    page.StopTicker();
}

TEST_F(PageTest, AFailedPresentRebuildsTheDeviceBeforeTheNextFrame)
{
    if (!InitializeGraphics())
        GTEST_SKIP() << "no EGL display";
    UseTestApp();
    OpenGLESPage page(&m_graphics, nullptr, NoSplash());
    page.HandlePageLoaded();
    page.StopTicker();
    Win10Input* input = page.GetInput();
    Win10ApplicationState* state = page.GetApplicationState();
    const EGLSurface before = page.GetRenderSurface();

    std::vector<std::string> order;
    page.SetPresentFunction([&](EGLDisplay, EGLSurface) {
        order.push_back("present");
        return static_cast<EGLBoolean>(order.size() > 1 ? EGL_TRUE : EGL_FALSE);
    });
    page.RunFrame();
    UiDispatcher& dispatcher = m_window->GetDispatcher();
    dispatcher.RunIdleAsync([&] {
        order.push_back(page.IsTickerRunning() ? "frame after recovery" : "frame before recovery");
        page.RunFrame();
    });
    dispatcher.RunPending();
    page.StopTicker();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "present");
    EXPECT_EQ(order[1], "frame after recovery");
    EXPECT_NE(page.GetRenderSurface(), EGL_NO_SURFACE);
    EXPECT_EQ(page.GetInput(), input) << "recovery reuses the objects";
    EXPECT_EQ(page.GetApplicationState(), state);
    (void)before;
}

TEST_F(PageTest, AnExitRequestEndsTheFrameWithoutPresenting)
{
    if (!InitializeGraphics())
        GTEST_SKIP() << "no EGL display";
    UseTestApp();
    OpenGLESPage page(&m_graphics, nullptr, NoSplash());
    page.HandlePageLoaded();
    page.StopTicker();
    m_app->exitAtUpdate = 2;
    page.RunFrame();
    page.RunFrame();
    EXPECT_EQ(page.GetPresentCount(), 1);
    EXPECT_EQ(page.GetApplicationState()->GetState(), Win10ApplicationState::Exited);
    EXPECT_FALSE(page.IsFramePending());
    page.RunFrame(); // exited: the state is started again, nothing presented
    EXPECT_EQ(page.GetPresentCount(), 1);
}

TEST_F(PageTest, TheShellApplicationPresentsExactlyTheFramesAskedFor)
{
    if (!InitializeGraphics())
        GTEST_SKIP() << "no EGL display";
    for (const int frames : { 1, 2, 5 }) {
        ShellGameApp::SetExitAfterFrames(frames);
        {
            OpenGLESPage page(&m_graphics, nullptr, NoSplash());
            page.HandlePageLoaded();
            page.StopTicker();
            for (int i = 0; i < frames + 3 && page.GetApplicationState()->GetState() != Win10ApplicationState::Exited;
                 ++i)
                page.RunFrame();
            EXPECT_EQ(page.GetApplicationState()->GetState(), Win10ApplicationState::Exited) << frames;
            EXPECT_EQ(page.GetPresentCount(), frames);
        }
        ShellGameApp::SetExitAfterFrames(0);
        m_graphics.Cleanup();
        ASSERT_TRUE(InitializeGraphics());
    }
}

TEST_F(PageTest, TheShellApplicationClearsTheSurface)
{
    if (!InitializeGraphics())
        GTEST_SKIP() << "no EGL display";
    OpenGLESPage page(&m_graphics, nullptr, NoSplash());
    page.HandlePageLoaded();
    page.StopTicker();
    page.RunFrame();
    ASSERT_EQ(page.GetPresentCount(), 1);
    uint8_t pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixel[i], ShellGameApp::ClearColor[i]) << "channel " << i;
}

namespace {

// The real EGL, except that initialising fails once the test says so.
bool g_failInitialize = false;

EGLBoolean InitializeUnlessFailing(EGLDisplay display, EGLint* major, EGLint* minor)
{
    return g_failInitialize ? EGL_FALSE : eglInitialize(display, major, minor);
}

}

TEST_F(PageTest, ALostDeviceThatCannotBeRebuiltLeavesNoSurfaceAndNoTicker)
{
    EglGraphics::Functions egl = EglGraphics::Functions::Real();
    egl.Initialize = InitializeUnlessFailing;
    g_failInitialize = false;
    EglGraphics graphics(egl);
    Testing::ScriptedMessageDialog dialog;
    EglGraphics::FailureUi ui;
    ui.dialog = &dialog;
    graphics.SetFailureUi(ui);
    if (!graphics.Initialize())
        GTEST_SKIP() << "no EGL display";
    UseTestApp();
    {
        OpenGLESPage page(&graphics, nullptr, NoSplash());
        page.HandlePageLoaded();
        ASSERT_TRUE(page.IsTickerRunning());
        Win10Input* input = page.GetInput();
        g_failInitialize = true;
        page.RecoverLostDevice();
        EXPECT_EQ(page.GetRenderSurface(), EGL_NO_SURFACE);
        EXPECT_FALSE(page.IsTickerRunning());
        EXPECT_EQ(dialog.Dialogs().size(), 1u) << "one failure dialog";
        EXPECT_EQ(page.GetInput(), input);
        page.RunFrame();
        EXPECT_EQ(page.GetPresentCount(), 0);
    }
    g_failInitialize = false;
    graphics.Cleanup();
}
