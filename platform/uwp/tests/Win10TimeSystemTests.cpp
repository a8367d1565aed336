#include "platform/uwp/Win10TimeSystem.h"

#include "engine/io/PlatformUtils.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

using Kest::DateTime;
using Kest::Win10TimeSystem;

namespace {

// Sets TZ for the test and puts the old value back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            m_hadOld = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld { false };
    std::string m_old;
};

int MinutesOfDay(const DateTime& t) { return t.hour * 60 + t.minute; }

}

TEST(Win10TimeSystem, IsATimeSystemAndInstallsItselfFirst)
{
    Win10TimeSystem system;
    EXPECT_STREQ(system.GetMetainfo()->name, "Win10TimeSystem");
    EXPECT_EQ(system.GetMetainfo()->parent, Kest::TimeSystem::StaticMetainfo());
    EXPECT_TRUE(Kest::TimeSystem::IsInstalled(&system));
    EXPECT_EQ(&Kest::TimeSystem::Get(), &system);
}

TEST(Win10TimeSystem, MillisecondsFollowTheEngineClock)
{
    Kest::Testing::ManualClock clock(123456);
    Win10TimeSystem system;
    EXPECT_EQ(system.GetMilliseconds(), 123456);
    clock.Advance(40);
    EXPECT_EQ(Kest::GetTimeSystemMilliseconds(), 123496);
}

TEST(Win10TimeSystem, CounterRunsInNanoseconds)
{
    Win10TimeSystem system;
    ASSERT_TRUE(system.HasCounter());
    EXPECT_EQ(system.GetTicksPerSecond(), 1000000000u);
    const uint64_t first = system.GetTicks();
    Kest::SleepMs(2);
    EXPECT_GT(system.GetTicks(), first);
}

TEST(Win10TimeSystem, UtcCalendarAgreesWithTheDateTool)
{
    Win10TimeSystem system;
    Kest::Testing::TempDir dir;
    const std::string file = dir / "date.txt";
    // The tool and our reading can straddle a minute boundary; a second try cannot.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_EQ(Kest::Testing::RunCommand("date -u '+%Y %m %d %w %H %M' > '" + file + "'"), 0);
        DateTime utc;
        system.GetUtcTime(utc);
        std::istringstream in(Kest::Testing::TempDir::ReadFile(file));
        int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0;
        in >> year >> month >> day >> weekday >> hour >> minute;
        if (minute != utc.minute && attempt == 0)
            continue;
        EXPECT_EQ(utc.year, year);
        EXPECT_EQ(utc.month, month);
        EXPECT_EQ(utc.day, day);
        EXPECT_EQ(utc.dayOfWeek, weekday);
        EXPECT_EQ(utc.hour, hour);
        EXPECT_EQ(utc.minute, minute);
        EXPECT_LE(utc.second, 59);
        EXPECT_GE(utc.milliseconds, 0);
        EXPECT_LE(utc.milliseconds, 999);
        break;
    }
}

TEST(Win10TimeSystem, LocalCalendarAppliesTheTimeZone)
{
    ScopedTimeZone zone("XYZ-05:30"); // five and a half hours east of UTC
    Win10TimeSystem system;
    for (int attempt = 0; attempt < 2; ++attempt) {
        DateTime local;
        DateTime utc;
        system.GetLocalTime(local);
        system.GetUtcTime(utc);
        if (local.minute != (utc.minute + 30) % 60 && attempt == 0)
            continue; // a minute boundary passed between the two readings
        const int difference = (MinutesOfDay(local) - MinutesOfDay(utc) + 24 * 60) % (24 * 60);
        EXPECT_EQ(difference, 5 * 60 + 30);
        break;
    }
}

TEST(Win10TimeSystem, UnixTimeIsTheSystemClockInSeconds)
{
    const int64_t before = Kest::GetUnixTimeMs() / 1000;
    const int64_t now = Win10TimeSystem::GetUnixTime(); // also callable without an instance
    const int64_t after = Kest::GetUnixTimeMs() / 1000;
    EXPECT_GE(now, before);
    EXPECT_LE(now, after + 1);

    Win10TimeSystem system;
    Kest::TimeSystem& asBase = system;
    EXPECT_NEAR(static_cast<double>(asBase.GetUnixTime()), static_cast<double>(now), 2.0);
}
