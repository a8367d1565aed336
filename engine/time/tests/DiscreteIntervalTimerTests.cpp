#include "engine/time/DiscreteIntervalTimer.h"

#include "engine/io/PlatformUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Kest::DiscreteIntervalTimer;

TEST(DiscreteIntervalTimer, ElapsedAtOnceWithTheInitialThreshold)
{
    DiscreteIntervalTimer timer(5);
    EXPECT_TRUE(timer.IsElapsed());
    EXPECT_TRUE(Kest::UnlimitedIntervalTimer().IsElapsed());
}

TEST(DiscreteIntervalTimer, RestartCountsTicksUpToTheThreshold)
{
    DiscreteIntervalTimer timer(5);
    timer.Restart(4);
    EXPECT_FALSE(timer.IsElapsed()); // four ticks take at least 15 ms
    // Wait for the ticker without asserting on how long it takes.
    for (int i = 0; i < 5000 && !timer.IsElapsed(); ++i)
        Kest::SleepMs(1);
    EXPECT_TRUE(timer.IsElapsed());
    EXPECT_GE(timer.GetTickCount(), 4u);

    // Ticks already counted are discarded by a restart.
    timer.Restart(1000000);
    EXPECT_FALSE(timer.IsElapsed());
    EXPECT_LT(timer.GetTickCount(), 4u);
}

TEST(DiscreteIntervalTimer, DestructionDoesNotWaitOutAHugeInterval)
{
    // The deadline saturates instead of wrapping, and destruction wakes the
    // ticker: this test would hang otherwise.
    auto timer = std::make_unique<DiscreteIntervalTimer>(INT64_MAX / 2);
    timer->Restart(1);
    Kest::SleepMs(2);
    EXPECT_FALSE(timer->IsElapsed());
    timer.reset();
}
