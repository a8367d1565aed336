#include "engine/time/Timer.h"

#include <gtest/gtest.h>

using Kest::Timer;

namespace {

// Stands in for the application's elapsed-milliseconds counter.
class TimerTest : public testing::Test {
protected:
    void SetUp() override { Timer::SetClockSource(&m_now); }
    void TearDown() override { Timer::SetClockSource(nullptr); }

    uint32_t m_now { 50000 };
};

}

TEST_F(TimerTest, ZeroDurationExpiresOnlyAfterTimeMoves)
{
    Timer timer;
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.0f);
    EXPECT_FALSE(timer.IsExpired()); // 0 is not greater than 0
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.0f);
    m_now += 1;
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.0f); // no duration, no progress
}

TEST_F(TimerTest, ProgressOvertimeAndScaledElapsed)
{
    Timer timer;
    timer.SetDuration(2.0f);
    m_now += 500;
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.5f);
    EXPECT_FLOAT_EQ(timer.GetElapsedScaled(4.0f), 2.0f);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.25f);
    EXPECT_FLOAT_EQ(timer.GetOvertime(), 0.0f);
    EXPECT_FALSE(timer.IsExpired());

    m_now += 2500; // 3 s in: past the end, progress is not clamped
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FLOAT_EQ(timer.GetProgress(), 1.5f);
    EXPECT_FLOAT_EQ(timer.GetOvertime(), 1.0f);
}

TEST_F(TimerTest, NegativeDurationsBecomeZero)
{
    Timer timer;
    struct Case { float seconds; int64_t ms; float expected; };
    const Case cases[] = {
        { -1.0f, 0, 0.0f },
        { 0.0f, -5, 0.0f },
        { 1.5f, 1500, 1.5f },
        { 0.0f, 250, 0.25f },
    };
    for (const auto& c : cases) {
        timer.SetDuration(c.seconds);
        EXPECT_FLOAT_EQ(timer.GetDuration(), c.seconds > 0 ? c.seconds : 0.0f);
        timer.SetDurationMs(c.ms);
        EXPECT_FLOAT_EQ(timer.GetDuration(), c.expected) << c.ms;
    }
}

TEST_F(TimerTest, SetElapsedMovesTheStart)
{
    Timer timer;
    m_now += 10000;
    timer.SetElapsed(2.5f);
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 2.5f);
    m_now += 500;
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 3.0f);
    timer.SetElapsed(0.0f); // restart
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.0f);

    // A start in the future reads as a huge time, never a negative one.
    timer.SetElapsed(-1.0f);
    EXPECT_GT(timer.GetElapsed(), 4.29e6f);
}

TEST_F(TimerTest, ElapsedIsRightAcrossTheClockWrap)
{
    m_now = 0xFFFFFF00u;
    Timer timer;
    m_now += 0x200; // wraps past 2^32
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.512f);
}

TEST_F(TimerTest, CycleTimeFoldsElapsedIntoThePeriod)
{
    Timer timer;
    m_now += 3500;
    struct Case { int kind; float expected; };
    const Case cases[] = {
        { Timer::Clamp, 1.999f },
        { Timer::CountDown, 0.0f },
        { Timer::Repeat, 1.5f },
        { Timer::PingPong, 0.499f },
        { 7, 1.999f }, // unknown kinds clamp
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(timer.GetCycleTime(1.0f, 2, c.kind), c.expected) << "kind " << c.kind;

    // Before the end of the first period.
    timer.SetElapsed(0.25f);
    EXPECT_FLOAT_EQ(timer.GetCycleTime(2.0f, 2, Timer::Clamp), 0.5f);
    EXPECT_FLOAT_EQ(timer.GetCycleTime(2.0f, 2, Timer::CountDown), 1.499f);
    EXPECT_FLOAT_EQ(timer.GetCycleTime(2.0f, 2, Timer::PingPong), 0.5f);

    // A period of 0 would divide by zero; it reads 0 instead.
    EXPECT_FLOAT_EQ(timer.GetCycleTime(1.0f, 0, Timer::Repeat), 0.0f);
}

TEST(Timer, WithoutAClockSourceTimeStandsAtZero)
{
    Timer::SetClockSource(nullptr);
    Timer timer;
    EXPECT_EQ(Timer::Now(), 0u);
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.0f);
}
