#include "engine/time/DateTime.h"
#include "engine/time/SystemTimeZone.h"
#include "engine/time/TimeZone.h"
#include "testsupport/FakeTimeZone.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

using Kest::DateTime;
using Kest::SystemTimeZone;
using Kest::TimeZone;
using Kest::Testing::FakeTimeZone;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

// Points the C library's zone at TZ for the test's life.
class ScopedTz {
public:
    explicit ScopedTz(const std::string& tz)
    {
        if (const char* old = std::getenv("TZ"))
            m_previous = old;
        setenv("TZ", tz.c_str(), 1);
        tzset();
    }
    ~ScopedTz()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};

DateTime Date(int year, int month, int day, int weekday, int hour, int minute, int second, int ms)
{
    DateTime d;
    d.year = int16_t(year);
    d.month = uint8_t(month);
    d.day = uint8_t(day);
    d.dayOfWeek = uint8_t(weekday);
    d.hour = uint8_t(hour);
    d.minute = uint8_t(minute);
    d.second = uint8_t(second);
    d.milliseconds = int16_t(ms);
    return d;
}

int64_t UnixSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return DateTime::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string Text(const DateTime& d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d w%d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.dayOfWeek,
                  d.hour, d.minute, d.second, d.milliseconds);
    return text;
}

}

TEST(DateTime, CalendarOfUnixTimes)
{
    struct Case { int64_t unixMs; DateTime expected; };
    const Case cases[] = {
        { 0, Date(1970, 1, 1, 4, 0, 0, 0, 0) },
        { -1, Date(1969, 12, 31, 3, 23, 59, 59, 999) },
        { -31536000000, Date(1969, 1, 1, 3, 0, 0, 0, 0) },
        { 951782400000, Date(2000, 2, 29, 2, 0, 0, 0, 0) },  // a leap day of a century divisible by 400
        { 951868799999, Date(2000, 2, 29, 2, 23, 59, 59, 999) },
        { 4107542400000, Date(2100, 3, 1, 1, 0, 0, 0, 0) },  // 2100 has no 29 February
        { 1704164645123, Date(2024, 1, 2, 2, 3, 4, 5, 123) },
        { 253402300799999, Date(9999, 12, 31, 5, 23, 59, 59, 999) },
    };
    for (const auto& c : cases) {
        const DateTime d = DateTime::FromUnixMs(c.unixMs);
        EXPECT_EQ(Text(d), Text(c.expected)) << c.unixMs;
        EXPECT_EQ(DateTime::DaysFromCivil(d.year, d.month, d.day) * 86400000
                      + ((d.hour * 60 + d.minute) * 60 + d.second) * 1000 + d.milliseconds,
                  c.unixMs);
    }
}

TEST(TimeZone, LocalDayTurnsAtLocalMidnight)
{
    struct Case { int32_t offset; int64_t lastSecondOfDay; };
    const Case cases[] = {
        { 3 * 3600, UnixSeconds(2024, 3, 10, 20, 59, 59) },    // 23:59:59 at UTC+3
        { 5 * 3600 + 1800, UnixSeconds(2024, 3, 10, 18, 29, 59) },
        { -8 * 3600, UnixSeconds(2024, 3, 11, 7, 59, 59) },
        { -3 * 3600, UnixSeconds(1969, 12, 31, 2, 59, 59) },  // before 1970 the day number is negative
    };
    for (const auto& c : cases) {
        auto zone = FakeTimeZone::FixedOffset(c.offset);
        const int64_t day = zone->GetLocalDay(c.lastSecondOfDay);
        EXPECT_EQ(zone->GetLocalDay(c.lastSecondOfDay + 1), day + 1) << c.offset;
        EXPECT_EQ(zone->GetLocalDay(c.lastSecondOfDay - 86399), day) << c.offset;
        const DateTime before = zone->GetLocalTime(c.lastSecondOfDay * 1000 + 999);
        const DateTime after = zone->GetLocalTime((c.lastSecondOfDay + 1) * 1000);
        EXPECT_EQ(before.hour * 10000 + before.minute * 100 + before.second, 235959) << c.offset;
        EXPECT_EQ(after.hour * 10000 + after.minute * 100 + after.second, 0) << c.offset;
        EXPECT_EQ(DateTime::DaysFromCivil(after.year, after.month, after.day), day + 1) << c.offset;
    }
}

TEST(TimeZone, SystemZoneIsCurrentUnlessAnotherIsSet)
{
    ScopedTz tz("UTC0");
    EXPECT_EQ(TimeZone::Get().GetUtcOffset(0), 0);
    auto plusTwo = FakeTimeZone::FixedOffset(7200);
    auto minusOne = FakeTimeZone::FixedOffset(-3600);
    EXPECT_EQ(TimeZone::SetCurrent(plusTwo.get()), nullptr);
    EXPECT_EQ(TimeZone::Get().GetUtcOffset(0), 7200);
    EXPECT_EQ(TimeZone::SetCurrent(minusOne.get()), plusTwo.get());
    EXPECT_EQ(TimeZone::Get().GetLocalDay(1800), -1);
    EXPECT_EQ(TimeZone::SetCurrent(nullptr), minusOne.get());
    EXPECT_EQ(TimeZone::Get().GetUtcOffset(0), 0);
}

TEST(TimeZone, SystemAndTzdataZonesAgreeHourByHour)
{
    // Recorded transitions (2023-2025) and, past the last one in the file, the
    // footer's rule (2040-2041); half-hour offsets, a southern summer and a zone
    // whose summer offset is its standard one.
    const char* zones[] = { "Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kolkata",
                            "Australia/Lord_Howe", "Europe/Dublin", "America/Sao_Paulo" };
    const int64_t spans[][2] = { { UnixSeconds(2023, 1, 1, 0, 0, 0), UnixSeconds(2026, 1, 1, 0, 0, 0) },
                                 { UnixSeconds(2040, 1, 1, 0, 0, 0), UnixSeconds(2042, 1, 1, 0, 0, 0) } };
    for (const char* name : zones) {
        auto fake = FakeTimeZone::FromTzdata(name);
        ASSERT_TRUE(fake) << name << ": is tzdata installed (scripts/setup)?";
        ScopedTz tz(name);
        const SystemTimeZone system;
        int mismatches = 0;
        for (const auto& span : spans) {
            for (int64_t t = span[0]; t < span[1] && mismatches < 3; t += 1800) {
                if (fake->GetUtcOffset(t) != system.GetUtcOffset(t)) {
                    ++mismatches;
                    ADD_FAILURE() << name << " at " << t << ": " << fake->GetUtcOffset(t) << " vs "
                                  << system.GetUtcOffset(t);
                }
            }
        }
    }
}

TEST(TimeZone, DaylightSavingSkipsAndRepeatsLocalHours)
{
    // Berlin, 2024: clocks go from 02:00 to 03:00 on 31 March and from 03:00
    // back to 02:00 on 27 October.
    auto berlin = FakeTimeZone::FromTzdata("Europe/Berlin");
    ASSERT_TRUE(berlin);
    ScopedTz tz("Europe/Berlin");
    const SystemTimeZone system;
    struct Case { int64_t firstUtc; int hours[5]; };
    const Case cases[] = {
        { UnixSeconds(2024, 3, 30, 23, 0, 0), { 0, 1, 3, 4, 5 } },    // 02:xx never happens
        { UnixSeconds(2024, 10, 26, 23, 0, 0), { 1, 2, 2, 3, 4 } },   // 02:xx happens twice
        { UnixSeconds(2041, 3, 30, 23, 0, 0), { 0, 1, 3, 4, 5 } },    // by the footer's rule
        { UnixSeconds(2041, 10, 26, 23, 0, 0), { 1, 2, 2, 3, 4 } },
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) {
            const int64_t t = c.firstUtc + i * 3600;
            EXPECT_EQ(berlin->GetLocalTime(t * 1000).hour, c.hours[i]) << c.firstUtc << " +" << i << "h";
            EXPECT_EQ(system.GetLocalTime(t * 1000).hour, c.hours[i]) << c.firstUtc << " +" << i << "h (system)";
        }
    }
}

TEST(TimeZone, SlimZoneFilesFollowTheirFooterRule)
{
    // zic writes a slim file with as few transitions as its footer allows, a
    // fat one with every transition up to 2037: both must read the same.
    TempDir dir;
    dir.WriteFile("test.zone",
                  "Rule\tTest\t1990\tmax\t-\tMar\tlastSun\t1:00u\t0\t-\n"
                  "Rule\tTest\t1990\tmax\t-\tOct\tSun>=22\t1:00u\t1:00\tS\n"
                  "Zone\tTest/South\t-3:00\tTest\t-03/-02\n"
                  "Rule\tEdge\t1990\tmax\t-\tMar\t1\t0:00\t1:00\tS\n"
                  "Rule\tEdge\t1990\tmax\t-\tSep\t1\t0:00\t0\t-\n"
                  "Zone\tTest/Edge\t5:45\tEdge\t+0545/+0645\n");
    ASSERT_EQ(RunCommand("cd '" + dir.Path().string() + "' && zic -b slim -d slim test.zone && zic -b fat -d fat test.zone"), 0);
    for (const char* name : { "Test/South", "Test/Edge" }) {
        auto slim = FakeTimeZone::FromTzdata(name, dir / "slim");
        auto fat = FakeTimeZone::FromTzdata(name, dir / "fat");
        ASSERT_TRUE(slim && fat) << name;
        ScopedTz tz(dir / "slim" + "/" + name);
        const SystemTimeZone system;
        int mismatches = 0;
        for (int64_t t = UnixSeconds(2020, 1, 1, 0, 0, 0); t < UnixSeconds(2036, 1, 1, 0, 0, 0) && mismatches < 3;
             t += 3600) {
            const int32_t expected = fat->GetUtcOffset(t);
            if (slim->GetUtcOffset(t) != expected || system.GetUtcOffset(t) != expected) {
                ++mismatches;
                ADD_FAILURE() << name << " at " << t << ": slim " << slim->GetUtcOffset(t) << ", fat " << expected
                              << ", system " << system.GetUtcOffset(t);
            }
        }
    }
}

TEST(TimeZone, MissingOrDamagedZoneFilesReadAsNothing)
{
    TempDir dir;
    dir.WriteFile("Bad/Text", "not a zone file at all, but long enough to hold a header of forty-four bytes");
    dir.WriteFile("Bad/Cut", "TZif2");
    EXPECT_FALSE(FakeTimeZone::FromTzdata("No/Such_Zone"));
    EXPECT_FALSE(FakeTimeZone::FromTzdata("Bad/Text", dir.Path().string()));
    EXPECT_FALSE(FakeTimeZone::FromTzdata("Bad/Cut", dir.Path().string()));
}
