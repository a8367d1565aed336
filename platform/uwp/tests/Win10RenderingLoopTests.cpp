#include "platform/uwp/Win10RenderingLoop.h"
#include "ShellTestApp.h"
#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::ShellTestApp;

namespace {

// Writes its notifications into the application's journal, so that they
// interleave with the application's own calls.
class JournalListener : public RenderingLoop::Listener {
public:
    explicit JournalListener(std::vector<std::string>& journal) : m_journal(journal) {}
    void OnBeforeUpdate() override { m_journal.push_back("beforeUpdate"); }
    void OnAfterUpdate() override { m_journal.push_back("afterUpdate"); }
    void OnUpdateDone() override { m_journal.push_back("updateDone"); }
    void OnBeforeDraw() override { m_journal.push_back("beforeDraw"); }
    void OnAfterDraw() override { m_journal.push_back("afterDraw"); }
    void OnDrawDone() override { m_journal.push_back("drawDone"); }
    void OnLoopExit() override { m_journal.push_back("exit"); }

private:
    std::vector<std::string>& m_journal;
};

}

TEST(Win10RenderingLoop, AFrameTicksAndDrawsBetweenTheNotifications)
{
    Testing::ManualClock clock(5000);
    ShellTestApp app;
    Win10RenderingLoop loop;
    EXPECT_STREQ(loop.GetMetainfo()->name, "Win10RenderingLoop");
    EXPECT_TRUE(loop.IsKindOf(RenderingLoop::StaticMetainfo()));
    JournalListener listener(app.journal);
    auto token = loop.AddListener(&listener);
    EXPECT_EQ(loop.AddListener(nullptr), nullptr);
    loop.Step();
    EXPECT_EQ(app.journal, (std::vector<std::string> { "beforeUpdate", "update", "afterUpdate", "updateDone",
                                                       "beforeDraw", "draw", "drawn", "afterDraw", "drawDone" }));
    EXPECT_EQ(loop.GetFrameCount(), 1);
    loop.ResetFrameCount();
    EXPECT_EQ(loop.GetFrameCount(), 0);
}

TEST(Win10RenderingLoop, TheFrameTimeIsTheClockDeltaCappedAtATenth)
{
    Testing::ManualClock clock(0xFFFFFFF0LL); // wraps its 32 bits below
    ShellTestApp app;
    app.Initialize();
    Win10RenderingLoop loop;
    loop.Step();
    EXPECT_FLOAT_EQ(app.lastDt, 0.0f);
    clock.Advance(50);
    loop.Step();
    EXPECT_NEAR(app.lastDt, 0.05f, 1e-6);
    clock.Advance(7000);
    loop.Step();
    EXPECT_FLOAT_EQ(app.lastDt, 0.1f);
}

TEST(Win10RenderingLoop, AnExitRequestEndsUpdatingAndDrawingAndIsToldOnce)
{
    Testing::ManualClock clock;
    ShellTestApp app;
    app.exitAtUpdate = 1;
    Win10RenderingLoop loop;
    JournalListener listener(app.journal);
    auto token = loop.AddListener(&listener);
    loop.Step();
    loop.Step();
    EXPECT_TRUE(loop.IsExitRequested());
    EXPECT_EQ(app.journal, (std::vector<std::string> { "beforeUpdate", "update", "afterUpdate", "updateDone",
                                                       "exit" }));
}

TEST(Win10RenderingLoop, StopAsksTheApplicationToExitAndTellsTheListenersTwice)
{
    Testing::ManualClock clock;
    ShellTestApp app;
    Win10RenderingLoop loop;
    JournalListener listener(app.journal);
    auto token = loop.AddListener(&listener);
    loop.Stop();
    EXPECT_TRUE(app.IsExitRequested());
    loop.Stop(); // already asked: nothing more
    loop.Step();
    loop.Step();
    EXPECT_EQ(app.journal, (std::vector<std::string> { "exit", "exit" }));
}

TEST(Win10RenderingLoop, TheFrameRateCapSleepsTheRestOfTheFrame)
{
    struct Case { int limit; int frameMs; std::vector<int64_t> sleeps; };
    const Case cases[] = {
        { 30, 10, { 23 } },    // 33.33 - 10, truncated
        { 30, 0, { 1, 32 } },  // an instant frame counts as 1 ms after sleeping it
        { 30, 40, {} },        // a slow frame does not sleep
        { 0, 0, {} },          // no cap never sleeps
    };
    for (const Case& c : cases) {
        Testing::ManualClock clock;
        ShellTestApp app;
        Win10RenderingLoop loop;
        std::vector<int64_t> sleeps;
        loop.SetSleepFunction([&](int64_t ms) { sleeps.push_back(ms); });
        loop.SetFrameRateLimit(c.limit);
        loop.SetFrameRateLimit(-5); // ignored
        EXPECT_EQ(loop.GetFrameRateLimit(), c.limit);
        // The frame takes its time inside the application's update.
        struct Slow : RenderingLoop::Listener {
            Testing::ManualClock* clock;
            int ms;
            void OnAfterUpdate() override { clock->Advance(ms); }
        } slow;
        slow.clock = &clock;
        slow.ms = c.frameMs;
        auto token = loop.AddListener(&slow);
        loop.Step();
        EXPECT_EQ(sleeps, c.sleeps) << "limit " << c.limit << ", frame " << c.frameMs;
    }
}

TEST(Win10RenderingLoop, AListenerMayLeaveWhileBeingNotified)
{
    Testing::ManualClock clock;
    ShellTestApp app;
    Win10RenderingLoop loop;
    struct Leaver : RenderingLoop::Listener {
        TokenPtr<RenderingLoop::Listener> token;
        int calls { 0 };
        void OnBeforeUpdate() override
        {
            ++calls;
            token.reset();
        }
    } leaver;
    leaver.token = loop.AddListener(&leaver);
    JournalListener listener(app.journal);
    auto token = loop.AddListener(&listener);
    loop.Step();
    loop.Step();
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(loop.GetListenerCount(), 1u);
    EXPECT_EQ(std::count(app.journal.begin(), app.journal.end(), "beforeUpdate"), 2);
}
