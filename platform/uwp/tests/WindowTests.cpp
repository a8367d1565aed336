#include "engine/app/Window.h"

#include "engine/app/GameAppBase.h"
#include "engine/ui/WidgetManager.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/Win10Window.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Kest;

namespace {

// Implements only what a window must; everything else keeps the defaults.
class MinimalWindow : public Window {
public:
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    void SetSize(int, int) override {}
    void SetPosition(int, int) override {}
    int GetPositionX() const override { return 0; }
    int GetPositionY() const override { return 0; }

    int titleChanges { 0 };
    StringT<char16_t> titleSeen;

protected:
    void OnTitleChanged() override
    {
        ++titleChanges;
        titleSeen = GetTitle();
    }
};

}

TEST(Window, SetTitleStoresTheTextThenTellsTheImplementationOnce)
{
    MinimalWindow window;
    EXPECT_TRUE(window.GetTitle().IsEmpty());
    window.SetTitle(u"Island \u00e9");
    EXPECT_EQ(window.titleChanges, 1);
    EXPECT_TRUE(window.titleSeen == u"Island \u00e9");
    EXPECT_TRUE(window.GetTitle() == u"Island \u00e9");
}

TEST(Window, DefaultsAreHarmless)
{
    MinimalWindow window;
    EXPECT_FALSE(window.IsFullscreen());
    window.SetFullscreen(true);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(window.IsPlatformWindow());
    EXPECT_EQ(window.GetScaleFactor(), 1.0f);
    window.OnFrameEnd();
    window.Initialize();
    window.Uninitialize();
    window.UpdateLayout();
    EXPECT_EQ(window.titleChanges, 0);
}

TEST(Window, AnswersTheWindowRecord)
{
    MinimalWindow window;
    EXPECT_STREQ(Window::StaticMetainfo()->name, "Window");
    EXPECT_EQ(Window::StaticMetainfo()->parent, Object::StaticMetainfo());
    EXPECT_TRUE(window.IsKindOf(Window::StaticMetainfo()));

    Win10Window platformWindow;
    EXPECT_STREQ(platformWindow.GetMetainfo()->name, "Win10Window");
    EXPECT_TRUE(platformWindow.IsKindOf(Window::StaticMetainfo()));
    EXPECT_TRUE(platformWindow.IsPlatformWindow());
}

TEST(Win10Window, SizeChangesGiveALogicalScreen768UnitsHigh)
{
    struct Case {
        int width, height;
        int logicalWidth, logicalHeight;
        float scale;
    };
    const Case cases[] = {
        { 1920, 1080, 1365, 768, 768.0f / 1080.0f },
        { 1024, 768, 1024, 768, 1.0f },
        { 1366, 768, 1366, 768, 1.0f },
        { 801, 600, 1025, 768, 1.28f },   // 1025.28 rounds down
        { 803, 600, 1028, 768, 1.28f },   // 1027.84 rounds up
        { 0, 600, 0, 768, 1.0f },         // no width: the scale stays 1
        { 800, 0, 0, 0, 1.0f },           // no height: no logical screen
    };

    for (const Case& c : cases) {
        GameAppBase app;
        Win10Window window;
        window.SetSize(c.width, c.height);
        EXPECT_EQ(window.GetWidth(), c.width);
        EXPECT_EQ(window.GetHeight(), c.height);
        EXPECT_FLOAT_EQ(window.GetScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(app.GetWidth(), c.logicalWidth) << c.width << "x" << c.height;
        EXPECT_EQ(app.GetHeight(), c.logicalHeight);
        EXPECT_EQ(app.GetSurfaceWidth(), c.logicalWidth);
        EXPECT_EQ(app.GetSurfaceHeight(), c.logicalHeight);
        EXPECT_EQ(app.GetWidgetManager()->GetWidth(), c.logicalWidth);
        EXPECT_EQ(app.GetWidgetManager()->GetHeight(), c.logicalHeight);
    }
}

TEST(Win10Window, AnUnchangedSizeIsIgnored)
{
    GameAppBase app;
    Win10Window window;
    window.SetSize(1920, 1080);
    app.SetLogicalSize(1, 1);
    window.SetSize(1920, 1080);
    EXPECT_EQ(app.GetWidth(), 1);
    window.SetSize(1920, 1200);
    EXPECT_EQ(app.GetWidth(), 1229);
}

TEST(Win10Window, WorksWithoutAnApplication)
{
    Win10Window window;
    window.SetSize(1920, 1080);
    EXPECT_EQ(window.GetLogicalWidth(), 1365);
    EXPECT_EQ(window.GetLogicalHeight(), 768);
}
