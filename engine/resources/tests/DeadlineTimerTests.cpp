#include "engine/resources/DeadlineTimer.h"

#include "testsupport/FakeTimeSystem.h"

#include <gtest/gtest.h>

using namespace Kest;
using Kest::Testing::FakeTimeSystem;

namespace {

class DeadlineTimerTest : public ::testing::Test {
protected:
    DeadlineTimerTest()
    {
        timer.SetCallback([this] { ++calls; });
    }

    FakeTimeSystem time;
    DeadlineTimer timer;
    int calls { 0 };
};

}

TEST_F(DeadlineTimerTest, FiresOnceAtTheDeadlineOfEachStart)
{
    timer.Start(2.5);
    EXPECT_EQ(timer.GetIntervalMs(), 2500);
    EXPECT_EQ(timer.GetDeadlineMs(), FakeTimeSystem::DefaultUnixMs + 2500);
    time.Advance(2499);
    timer.Update();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer.IsRunning());
    time.Advance(1);
    timer.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.IsRunning());
    time.Advance(10000);
    timer.Update();
    EXPECT_EQ(calls, 1);

    timer.Start(0.5);
    time.Advance(500);
    timer.Update();
    EXPECT_EQ(calls, 2);
}

TEST_F(DeadlineTimerTest, IntervalsAreTruncatedToWholeMilliseconds)
{
    struct Case { double seconds; int64_t ms; };
    const Case cases[] = { { 0.0, 0 }, { 0.0019, 1 }, { 1.2345, 1234 }, { 3600.0, 3600000 } };
    for (const Case& c : cases) {
        timer.Start(c.seconds);
        EXPECT_EQ(timer.GetIntervalMs(), c.ms) << c.seconds;
    }
}

TEST_F(DeadlineTimerTest, AClockSetBackMovesTheDeadlineToOneIntervalFromNow)
{
    timer.Start(10.0);
    time.Advance(4000);
    time.Advance(-3600 * 1000); // the player sets the clock back an hour
    timer.Update();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetDeadlineMs(), time.GetUnixTimeMs() + 10000);
    time.Advance(9999);
    timer.Update();
    EXPECT_EQ(calls, 0);
    time.Advance(1);
    timer.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(DeadlineTimerTest, ASmallStepBackKeepsTheDeadline)
{
    timer.Start(10.0);
    const int64_t deadline = timer.GetDeadlineMs();
    time.Advance(3000);
    time.Advance(-500); // still within one interval of the deadline
    timer.Update();
    EXPECT_EQ(timer.GetDeadlineMs(), deadline);
    time.SetUnixTimeMs(deadline);
    timer.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(DeadlineTimerTest, StopAndAnEmptyCallbackFireNothing)
{
    timer.Start(1.0);
    timer.Stop();
    time.Advance(5000);
    timer.Update();
    EXPECT_EQ(calls, 0);

    timer.SetCallback(nullptr);
    timer.Start(1.0);
    time.Advance(1000);
    timer.Update();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(calls, 0);
}

TEST_F(DeadlineTimerTest, TheCallbackMayStartTheTimerAgain)
{
    timer.SetCallback([this] {
        ++calls;
        if (calls < 3)
            timer.Start(1.0);
    });
    timer.Start(1.0);
    for (int i = 0; i < 5; ++i) {
        time.Advance(1000);
        timer.Update();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(timer.IsRunning());
}
