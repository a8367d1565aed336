#include "engine/core/Clock.h"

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
