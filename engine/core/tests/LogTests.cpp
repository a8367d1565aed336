#include "engine/core/Log.h"

#include "engine/core/tests/LogChecks.h"
#include "engine/text/StringT.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Kest;

namespace {

class RecordingDispatcher : public LogDispatcher {
public:
    void DispatchLog(const StringT<char>& text) override { lines.emplace_back(text.data(), text.size()); }

    std::vector<std::string> lines;
};

// Installs the dispatcher for one test and removes it again.
class DispatcherScope {
public:
    DispatcherScope() { m_previous = SetLogDispatcher(&dispatcher); }
    ~DispatcherScope() { SetLogDispatcher(m_previous); }

    RecordingDispatcher dispatcher;

private:
    LogDispatcher* m_previous { nullptr };
};

}

TEST(Log, WithoutDispatcherNothingReachesTheDebugger)
{
    Testing::ExpectAnUntakenLineIsLost();
}

TEST(Log, CaptureSeesLinesWithoutDispatcher)
{
    Testing::ExpectTheCaptureSeesAnUndispatchedLine();
}

TEST(Log, DispatcherGetsTheLineThenTheDebugger)
{
    DispatcherScope scope;
    testing::internal::CaptureStderr();
    Log("[Test]: now %s", "here");
    EXPECT_EQ(scope.dispatcher.lines, std::vector<std::string> { "[Test]: now here" });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Test]: now here");
}

TEST(Log, OtherThreadLineReachesTheDispatcherOnThatThread)
{
    DispatcherScope scope;
    testing::internal::CaptureStderr();
    std::thread worker([] { Log("[Worker]: %d\n", 42); });
    worker.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Worker]: 42\n");
    EXPECT_EQ(scope.dispatcher.lines, std::vector<std::string> { "[Worker]: 42\n" });
}

TEST(Log, LongLinesArriveWhole)
{
    DispatcherScope scope;
    const std::string body(5000, 'x');
    testing::internal::CaptureStderr();
    Log("[Test]: %s|end\n", body.c_str());
    const std::string expected = "[Test]: " + body + "|end\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    EXPECT_EQ(scope.dispatcher.lines, std::vector<std::string> { expected });
}

TEST(Log, DebuggerGetsTheTextAsUnicode)
{
    DispatcherScope scope;
    for (const Testing::DebuggerText& c : Testing::DebuggerTexts) {
        scope.dispatcher.lines.clear();
        testing::internal::CaptureStderr();
        Log("%s", c.logged);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.debugger);
        // The dispatcher gets the bytes exactly as formatted.
        EXPECT_EQ(scope.dispatcher.lines, std::vector<std::string> { c.logged });
    }
}

TEST(Log, CaptureTakesThePlaceOfStandardErrorButTheDispatcherStillHears)
{
    DispatcherScope scope;
    Testing::LogRecorder recorder;
    testing::internal::CaptureStderr();
    Log("[Test]: quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(recorder.Lines(), std::vector<std::string> { "[Test]: quiet\n" });
    EXPECT_EQ(scope.dispatcher.lines, std::vector<std::string> { "[Test]: quiet\n" });
}

TEST(Log, SettingADispatcherReturnsTheOneItReplaces)
{
    RecordingDispatcher first;
    RecordingDispatcher second;
    LogDispatcher* before = SetLogDispatcher(&first);
    EXPECT_EQ(SetLogDispatcher(&second), &first);
    EXPECT_EQ(SetLogDispatcher(before), &second);
}

TEST(Log, LinesAfterTheDispatcherIsRemovedAreLost)
{
    {
        DispatcherScope scope;
    }
    testing::internal::CaptureStderr();
    Log("[Test]: after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
