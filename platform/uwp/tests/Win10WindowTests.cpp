#include "platform/uwp/Win10Window.h"
#include "platform/linux/CoreWindow.h"
#include "platform/uwp/Win10Dispatcher.h"
#include "ShellTestApp.h"

#include <gtest/gtest.h>

using namespace Kest;

TEST(Win10Window, TheLogicalScreenIs768HighAndAsWideAsTheAspect)
{
    struct Case { int width; int height; int logicalWidth; int logicalHeight; float scale; };
    const Case cases[] = {
        { 1024, 768, 1024, 768, 1.0f },
        { 2048, 1536, 1024, 768, 0.5f },
        { 2732, 2048, 1025, 768, 0.375f }, // 1024.5 rounds up
        { 1366, 768, 1366, 768, 1.0f },
        { 1920, 1080, 1365, 768, 768.0f / 1080.0f },
        { 500, 0, 0, 0, 1.0f },            // no height: nothing to scale
        { 0, 600, 0, 768, 1.0f },          // no width: logical width 0, scale 1
    };
    Testing::ShellTestApp app;
    for (const Case& c : cases) {
        Win10Window window;
        window.SetSize(c.width, c.height);
        EXPECT_EQ(window.GetLogicalWidth(), c.logicalWidth) << c.width << "x" << c.height;
        EXPECT_EQ(window.GetLogicalHeight(), c.logicalHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(window.GetScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(app.GetWidth(), c.logicalWidth);
        EXPECT_EQ(app.GetHeight(), c.logicalHeight);
    }
}

TEST(Win10Window, AnUnchangedSizeDoesNotLayOutAgain)
{
    Win10Window window;
    window.SetSize(1024, 768);
    Testing::ShellTestApp app;
    app.SetLogicalSize(1, 1);
    window.SetSize(1024, 768);
    EXPECT_EQ(app.GetWidth(), 1) << "no layout ran";
    window.SetSize(2048, 1536);
    EXPECT_EQ(app.GetWidth(), 1024);
    EXPECT_STREQ(window.GetMetainfo()->name, "Win10Window");
    EXPECT_TRUE(window.IsPlatformWindow());
    EXPECT_EQ(static_cast<GLSurface&>(window).GetWidth(), 2048);
}

TEST(Win10Window, TitleAndFullScreenChangesRunOnTheUiThread)
{
    CoreWindow::Options options;
    options.createWindow = false;
    CoreWindow core(options);
    Win10Window window(&core);
    window.SetTitle(u"Vesker \u00E9"); // no dispatcher yet: nothing happens
    core.GetDispatcher().RunPending();
    EXPECT_EQ(core.GetTitle(), "TheVesker");

    {
        TheVesker_WindowsStore::Win10Dispatcher dispatcher(&core);
        EXPECT_EQ(TheVesker_WindowsStore::Win10Dispatcher::GetDispatcher(), &core.GetDispatcher());
        window.SetTitle(u"Vesker \u00E9");
        EXPECT_EQ(core.GetTitle(), "TheVesker") << "posted, not done";
        core.GetDispatcher().RunPending();
        EXPECT_EQ(core.GetTitle(), "Vesker \xC3\xA9");
    }
    EXPECT_EQ(TheVesker_WindowsStore::Win10Dispatcher::GetDispatcher(), nullptr);

    EXPECT_TRUE(window.IsWindowed());
    window.SwitchFullScreen(true);
    EXPECT_FALSE(window.IsFullScreen());
    core.GetDispatcher().RunPending();
    EXPECT_TRUE(window.IsFullScreen());
    window.SwitchFullScreen(true); // already: nothing
    window.SwitchFullScreen(false);
    core.GetDispatcher().RunPending();
    EXPECT_FALSE(window.IsFullScreen());
}
