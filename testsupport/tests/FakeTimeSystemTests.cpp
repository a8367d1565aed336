#include "testsupport/FakeTimeSystem.h"
#include "testsupport/FakeTimeZone.h"

#include "engine/core/Clock.h"
#include "engine/core/MonotonicClock.h"
#include "engine/time/TimeSpan.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using Kest::DateTime;
using Kest::TimeSystem;
using Kest::TimeZone;
using Kest::Testing::FakeTimeSystem;
using Kest::Testing::FakeTimeZone;

namespace {

std::string Text(const DateTime& d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d w%d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.dayOfWeek,
                  d.hour, d.minute, d.second, d.milliseconds);
    return text;
}

// Every reading code can take of the time, as numbers.
struct Readings {
    int64_t monotonicMs;
    int64_t unixMs;
    int64_t nanoseconds;
    int64_t systemMs;
    int64_t unixSeconds;
    uint64_t ticks;
    int64_t spanNow;
    std::string utc;
    std::string local;
};

Readings Read()
{
    TimeSystem& system = TimeSystem::Get();
    DateTime utc, local;
    system.GetUtcTime(utc);
    system.GetLocalTime(local);
    return { Kest::GetMonotonicMs(), Kest::GetUnixTimeMs(), Kest::MonotonicClock::Now(), system.GetMilliseconds(),
             system.GetUnixTime(), system.GetTicks(), Kest::TimeSpan::Now().GetMilliseconds(), Text(utc), Text(local) };
}

int64_t Seconds(int year, int month, int day, int hour, int minute, int second)
{
    return DateTime::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

}

TEST(FakeTimeSystem, AnswersEverySlotFromOneInstant)
{
    FakeTimeSystem fake(FakeTimeSystem::DefaultUnixMs, FakeTimeZone::FixedOffset(2 * 3600));
    EXPECT_TRUE(TimeSystem::IsInstalled(&fake));
    EXPECT_STREQ(TimeSystem::Get().GetMetainfo()->name, "FakeTimeSystem");
    const Readings r = Read();
    EXPECT_EQ(r.monotonicMs, 1000);
    EXPECT_EQ(r.systemMs, 1000);
    EXPECT_EQ(r.spanNow, 1000);
    EXPECT_EQ(r.nanoseconds, 1000000000);
    EXPECT_EQ(r.ticks, 1000000000u);
    EXPECT_EQ(TimeSystem::Get().GetTicksPerSecond(), 1000000000u);
    EXPECT_EQ(r.unixMs, 1704164645000);
    EXPECT_EQ(r.unixSeconds, 1704164645);
    EXPECT_EQ(r.utc, "2024-01-02 w2 03:04:05.000");
    EXPECT_EQ(r.local, "2024-01-02 w2 05:04:05.000");
    EXPECT_EQ(TimeZone::Get().GetUtcOffset(r.unixSeconds), 7200);
}

TEST(FakeTimeSystem, AdvancingMovesEveryReadingTogether)
{
    FakeTimeSystem fake(Seconds(2024, 12, 31, 23, 59, 59) * 1000 + 500);
    struct Step { int64_t advanceMs; const char* utc; };
    const Step steps[] = {
        { 1, "2024-12-31 w2 23:59:59.501" },
        { 499, "2025-01-01 w3 00:00:00.000" },
        { 86400000, "2025-01-02 w4 00:00:00.000" },
        { 0, "2025-01-02 w4 00:00:00.000" },
        { 31 * 86400000ll + 3723004, "2025-02-02 w0 01:02:03.004" },
    };
    Readings before = Read();
    for (const Step& step : steps) {
        fake.Advance(step.advanceMs);
        const Readings after = Read();
        const int64_t d = step.advanceMs;
        EXPECT_EQ(after.monotonicMs - before.monotonicMs, d);
        EXPECT_EQ(after.systemMs - before.systemMs, d);
        EXPECT_EQ(after.spanNow - before.spanNow, d);
        EXPECT_EQ(after.unixMs - before.unixMs, d);
        EXPECT_EQ(after.nanoseconds - before.nanoseconds, d * 1000000);
        EXPECT_EQ(static_cast<int64_t>(after.ticks - before.ticks), d * 1000000);
        EXPECT_EQ(after.unixSeconds, after.unixMs / 1000);
        EXPECT_EQ(after.utc, step.utc);
        EXPECT_EQ(after.local, step.utc);  // UTC is the default zone
        before = after;
    }
    fake.SetUnixTimeMs(0);
    EXPECT_EQ(Read().utc, "1970-01-01 w4 00:00:00.000");
    EXPECT_EQ(Kest::GetUnixTimeMs(), 0);
}

TEST(FakeTimeSystem, LocalDayTurnsAtLocalMidnightInAZoneWithAnOffset)
{
    // UTC+3: the local day turns at 21:00 UTC, while the UTC date stays.
    FakeTimeSystem fake(Seconds(2024, 3, 10, 20, 59, 59) * 1000 + 999, FakeTimeZone::FixedOffset(3 * 3600));
    const int64_t dayBefore = TimeZone::Get().GetLocalDay(TimeSystem::Get().GetUnixTime());
    EXPECT_EQ(Read().local, "2024-03-10 w0 23:59:59.999");
    fake.Advance(1);
    EXPECT_EQ(Read().local, "2024-03-11 w1 00:00:00.000");
    EXPECT_EQ(Read().utc, "2024-03-10 w0 21:00:00.000");
    EXPECT_EQ(TimeZone::Get().GetLocalDay(TimeSystem::Get().GetUnixTime()), dayBefore + 1);

    // West of Greenwich the local day turns after the UTC one.
    fake.SetZone(FakeTimeZone::FixedOffset(-5 * 3600));
    fake.SetUnixTimeMs(Seconds(2024, 3, 11, 4, 59, 59) * 1000);
    EXPECT_EQ(Read().local, "2024-03-10 w0 23:59:59.000");
    fake.Advance(1000);
    EXPECT_EQ(Read().local, "2024-03-11 w1 00:00:00.000");
}

TEST(FakeTimeSystem, DaylightSavingSkipsAndRepeatsLocalHoursAsTheZoneSays)
{
    auto berlin = FakeTimeZone::FromTzdata("Europe/Berlin");
    ASSERT_TRUE(berlin) << "is tzdata installed (scripts/setup)?";
    FakeTimeSystem fake(Seconds(2024, 3, 31, 0, 59, 59) * 1000, std::move(berlin));
    EXPECT_EQ(Read().local, "2024-03-31 w0 01:59:59.000");
    fake.Advance(1000);
    EXPECT_EQ(Read().local, "2024-03-31 w0 03:00:00.000");  // 02:00 to 02:59 do not exist

    fake.SetUnixTimeMs(Seconds(2024, 10, 27, 0, 59, 59) * 1000);
    EXPECT_EQ(Read().local, "2024-10-27 w0 02:59:59.000");
    fake.Advance(1000);
    EXPECT_EQ(Read().local, "2024-10-27 w0 02:00:00.000");  // the hour from 02:00 comes again
    fake.Advance(3600 * 1000);
    EXPECT_EQ(Read().local, "2024-10-27 w0 03:00:00.000");
}

TEST(FakeTimeSystem, LeavesNothingBehind)
{
    const TimeZone* systemZone = &TimeZone::Get();
    {
        FakeTimeSystem fake(0, FakeTimeZone::FixedOffset(60));
        EXPECT_EQ(Kest::GetUnixTimeMs(), 0);
        EXPECT_NE(&TimeZone::Get(), systemZone);
    }
    EXPECT_EQ(TimeSystem::Get().GetMetainfo(), Kest::NullTimeSystem::StaticMetainfo());
    EXPECT_FALSE(Kest::IsMonotonicClockOverridden());
    EXPECT_EQ(&TimeZone::Get(), systemZone);
    EXPECT_LE(std::llabs(Kest::GetUnixTimeMs() / 1000 - static_cast<int64_t>(std::time(nullptr))), 1);
}

TEST(FakeTimeSystem, ATestFailsWhenAnotherTimeSystemIsInstalled)
{
    FakeTimeSystem first;
    EXPECT_NONFATAL_FAILURE({ FakeTimeSystem second(0); }, "another time system is installed");
    // The one installed still drives the clocks.
    EXPECT_EQ(Kest::GetUnixTimeMs(), FakeTimeSystem::DefaultUnixMs);
    first.Advance(5);
    EXPECT_EQ(Kest::GetMonotonicMs(), FakeTimeSystem::StartMonotonicMs + 5);
}
