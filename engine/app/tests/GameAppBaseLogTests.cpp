#include "engine/app/GameAppBase.h"

#include "engine/core/Log.h"
#include "engine/core/ComponentContainer.h"
#include "engine/core/tests/LogChecks.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Kest;

namespace {

class RecordingLogListener : public LogListener {
public:
    void OnLogLine(const StringT<char>& line) override { lines.emplace_back(line.data(), line.size()); }
    void OnLogShutdown() override { ++shutdowns; }

    std::vector<std::string> lines;
    int shutdowns { 0 };
};

// An application whose services are cleared again when the test ends.
struct AppScope {
    ~AppScope() { ComponentContainer<Object>::Instance().Clear(); }
    GameAppBase app;
};

}

TEST(GameAppBaseLog, WithoutApplicationNothingReachesTheDebugger)
{
    ASSERT_EQ(GameAppBase::Instance(), nullptr);
    Testing::ExpectAnUntakenLineIsLost();
}

TEST(GameAppBaseLog, CaptureSeesLinesWithoutApplication)
{
    Testing::ExpectTheCaptureSeesAnUndispatchedLine();
}

TEST(GameAppBaseLog, MainThreadLineReachesListenersBeforeTheCallReturns)
{
    AppScope scope;
    RecordingLogListener listener;
    auto token = scope.app.AddLogListener(&listener);
    testing::internal::CaptureStderr();
    Log("[Test]: now %s", "here");
    EXPECT_EQ(listener.lines, std::vector<std::string> { "[Test]: now here" });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Test]: now here");
}

TEST(GameAppBaseLog, OtherThreadLineArrivesAtTheNextUpdate)
{
    AppScope scope;
    RecordingLogListener listener;
    auto token = scope.app.AddLogListener(&listener);
    testing::internal::CaptureStderr();
    std::thread worker([] { Log("[Worker]: %d\n", 42); });
    worker.join();
    // The debugger hears it on the logging thread; the listeners wait.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Worker]: 42\n");
    EXPECT_TRUE(listener.lines.empty());
    scope.app.Update(0.0f);
    EXPECT_EQ(listener.lines, std::vector<std::string> { "[Worker]: 42\n" });
}

TEST(GameAppBaseLog, LongLinesArriveWhole)
{
    AppScope scope;
    RecordingLogListener listener;
    auto token = scope.app.AddLogListener(&listener);
    const std::string body(5000, 'x');
    testing::internal::CaptureStderr();
    Log("[Test]: %s|end\n", body.c_str());
    const std::string expected = "[Test]: " + body + "|end\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    ASSERT_EQ(listener.lines.size(), 1u);
    EXPECT_EQ(listener.lines[0], expected);
}

TEST(GameAppBaseLog, DebuggerGetsTheTextAsUnicode)
{
    AppScope scope;
    RecordingLogListener listener;
    auto token = scope.app.AddLogListener(&listener);
    for (const Testing::DebuggerText& c : Testing::DebuggerTexts) {
        listener.lines.clear();
        testing::internal::CaptureStderr();
        Log("%s", c.logged);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.debugger);
        // Listeners get the bytes exactly as formatted.
        EXPECT_EQ(listener.lines, std::vector<std::string> { c.logged });
    }
}

TEST(GameAppBaseLog, CaptureTakesThePlaceOfStandardErrorButListenersStillHear)
{
    AppScope scope;
    RecordingLogListener listener;
    auto token = scope.app.AddLogListener(&listener);
    Testing::LogRecorder recorder;
    testing::internal::CaptureStderr();
    Log("[Test]: quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(recorder.Lines(), std::vector<std::string> { "[Test]: quiet\n" });
    EXPECT_EQ(listener.lines, std::vector<std::string> { "[Test]: quiet\n" });
}

TEST(GameAppBaseLog, ListenerThatLogsGetsItsOwnLineAtTheNextUpdate)
{
    class EchoListener : public RecordingLogListener {
    public:
        void OnLogLine(const StringT<char>& line) override
        {
            RecordingLogListener::OnLogLine(line);
            Log("echo");
        }
    };
    AppScope scope;
    EchoListener listener;
    auto token = scope.app.AddLogListener(&listener);
    Testing::LogRecorder recorder;
    Log("first");
    EXPECT_EQ(listener.lines, std::vector<std::string> { "first" });
    scope.app.Update(0.0f);
    EXPECT_EQ(listener.lines, (std::vector<std::string> { "first", "echo" }));
}

TEST(GameAppBaseLog, ListenersCanBeRemovedAndAddedAgain)
{
    AppScope scope;
    RecordingLogListener listener;
    Testing::LogRecorder recorder;

    auto token = scope.app.AddLogListener(&listener);
    Log("one");
    scope.app.RemoveLogListener(&listener);
    Log("two");
    token.reset(); // harmless after the removal
    token = scope.app.AddLogListener(&listener);
    Log("three");
    token.reset();
    Log("four");
    EXPECT_EQ(listener.lines, (std::vector<std::string> { "one", "three" }));
    EXPECT_EQ(scope.app.AddLogListener(nullptr), nullptr);
}

TEST(GameAppBaseLog, UninitializeTellsTheListenersOnce)
{
    AppScope scope;
    RecordingLogListener listener;
    auto token = scope.app.AddLogListener(&listener);
    scope.app.Initialize();
    EXPECT_EQ(listener.shutdowns, 0);
    scope.app.Uninitialize();
    EXPECT_EQ(listener.shutdowns, 1);
}

TEST(GameAppBaseLog, LinesAfterTheApplicationIsGoneAreLost)
{
    {
        AppScope scope;
    }
    testing::internal::CaptureStderr();
    Log("[Test]: after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
