#include "engine/core/Clock.h"
#include "engine/core/MonotonicClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Kest;

TEST(Clock, ClocksAndSleep)
{
    int64_t first = GetMonotonicMs();
    SleepMs(0);
    SleepMs(-5);
    SleepMs(2);
    int64_t second = GetMonotonicMs();
    EXPECT_GE(second - first, 2);

    int64_t unixMs = GetUnixTimeMs();
    int64_t seconds = static_cast<int64_t>(std::time(nullptr));
    EXPECT_LE(std::abs(unixMs / 1000 - seconds), 1);
}

TEST(Clock, OverrideReplacesTheMonotonicClockUntilCleared)
{
    SetMonotonicClockOverride([] { return int64_t { 77 }; });
    EXPECT_EQ(GetMonotonicMs(), 77);
    SetMonotonicClockOverride({});
    EXPECT_NE(GetMonotonicMs(), 77);
}

TEST(Clock, WallClockOverrideReplacesUnixTimeUntilCleared)
{
    SetWallClockOverride([] { return int64_t { 1704164645123 }; });
    EXPECT_EQ(GetUnixTimeMs(), 1704164645123);
    SetWallClockOverride({});
    EXPECT_LE(std::abs(GetUnixTimeMs() / 1000 - static_cast<int64_t>(std::time(nullptr))), 1);
}

TEST(MonotonicClock, CountsNanosecondsOfTheMillisecondClockAndFollowsItsOverride)
{
    const int64_t msBefore = GetMonotonicMs();
    const int64_t ns = MonotonicClock::Now();
    SleepMs(2);
    const int64_t later = MonotonicClock::Now();
    const int64_t msAfter = GetMonotonicMs();
    EXPECT_GE(later - ns, 2000000);
    // One clock underneath: the readings agree to the millisecond.
    EXPECT_GE(ns / 1000000, msBefore);
    EXPECT_LE(later / 1000000, msAfter);

    EXPECT_FALSE(IsMonotonicClockOverridden());
    SetMonotonicClockOverride([] { return int64_t { 4321 }; });
    EXPECT_TRUE(IsMonotonicClockOverridden());
    EXPECT_EQ(MonotonicClock::Now(), 4321000000);
    SetMonotonicClockOverride({});
    EXPECT_GE(MonotonicClock::Now(), later);
}
