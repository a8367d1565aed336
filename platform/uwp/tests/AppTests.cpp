#include "platform/uwp/App.h"
#include "platform/uwp/PlatformServices.h"
#include "platform/uwp/SentryWrapper.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Kest;

TEST(App, OnlyTheProgramsOwnAddressesAreHandedOn)
{
    TheVesker_WindowsStore::App app;
    EXPECT_TRUE(TheVesker_WindowsStore::SentryWrapper::Instance().IsOpen()) << "crash reporting starts with the app";
    EXPECT_EQ(Application::Current(), &app);
    EXPECT_EQ(app.GetPage(), nullptr);
    struct Case { ActivationArgs::Kind kind; const char* uri; bool handled; };
    const Case cases[] = {
        { ActivationArgs::Protocol, "thevesker://open?gift=1", true },
        { ActivationArgs::Protocol, "TheVesker:invite", true },
        { ActivationArgs::Protocol, "https://example.invalid/", false },
        { ActivationArgs::Launch, "thevesker://open", false }, // not a protocol activation
    };
    for (const Case& c : cases) {
        Testing::LogRecorder log;
        ActivationArgs args;
        args.kind = c.kind;
        args.uri = c.uri;
        app.InitializeArguments(args);
        EXPECT_EQ(log.Contains("Launch link"), c.handled) << c.uri;
    }
}

TEST(App, TheCommandLineNamesAnAddressToOpen)
{
    char program[] = "TheVesker";
    char frames[] = "--frames";
    char count[] = "3";
    char link[] = "thevesker://open";
    char* plain[] = { program, frames, count };
    ActivationArgs args = Application::ParseCommandLine(3, plain);
    EXPECT_EQ(args.kind, ActivationArgs::Launch);
    EXPECT_EQ(args.arguments, "--frames 3");
    char* withLink[] = { program, link };
    args = Application::ParseCommandLine(2, withLink);
    EXPECT_EQ(args.kind, ActivationArgs::Protocol);
    EXPECT_EQ(args.uri, "thevesker://open");
}

TEST(PlatformServices, HandledExceptionsAreLoggedWithTheirSender)
{
    Testing::LogRecorder log;
    ReportHandledException(std::runtime_error("boom"), "OpenGLESPage::InitWindowSize");
    EXPECT_TRUE(log.Contains("OpenGLESPage::InitWindowSize"));
    EXPECT_TRUE(log.Contains("boom"));
}
