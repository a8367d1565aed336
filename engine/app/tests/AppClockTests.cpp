#include "engine/app/GameAppBase.h"

#include "engine/core/Clock.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/Random.h"
#include "engine/time/Timer.h"
#include "engine/time/TimeSystem.h"
#include "testsupport/FakeTimeSystem.h"

#include "GameAppBaseFakes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kest;
using namespace Kest::Testing;

TEST(AppClock, ElapsedMillisecondsFollowTheFakeTimeSystemWithEveryOtherReading)
{
    ServiceScope scope;
    Journal journal;
    FakeTimeSystem time;
    TestApp app(&journal);
    app.Initialize();
    app.Tick();
    Timer timer;

    const int64_t steps[] = { 16, 1500, 0, 86400000 };
    for (int64_t step : steps) {
        const uint32_t elapsed = app.GetElapsedMilliseconds();
        const int64_t monotonic = GetMonotonicMs();
        const int64_t unixMs = GetUnixTimeMs();
        const int64_t nanoseconds = MonotonicClock::Now();
        const int64_t system = TimeSystem::Get().GetMilliseconds();
        time.Advance(step);
        app.Tick();
        EXPECT_EQ(app.GetElapsedMilliseconds() - elapsed, static_cast<uint32_t>(step));
        EXPECT_EQ(GetMonotonicMs() - monotonic, step);
        EXPECT_EQ(GetUnixTimeMs() - unixMs, step);
        EXPECT_EQ(MonotonicClock::Now() - nanoseconds, step * 1000000);
        EXPECT_EQ(TimeSystem::Get().GetMilliseconds() - system, step);
    }
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 86401.516f);
}

TEST(AppClock, AStartAtAFixedInstantSeedsTheSameSequence)
{
    // The application seeds the engine's generator from the millisecond
    // clock: under the fake time system a run repeats.
    auto run = [] {
        ServiceScope scope;
        Journal journal;
        FakeTimeSystem time;
        TestApp app(&journal);
        app.Initialize();
        std::vector<int> draws;
        for (int i = 0; i < 4; ++i)
            draws.push_back(Rand());
        return draws;
    };
    const std::vector<int> first = run();
    EXPECT_EQ(run(), first);
    RandGenerator expected(static_cast<uint32_t>(FakeTimeSystem::StartMonotonicMs) & 0xFFFFu);
    for (int draw : first)
        EXPECT_EQ(draw, expected.Next());
}
