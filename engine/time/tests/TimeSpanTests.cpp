#include "engine/text/StringT.h"
#include "engine/time/TimeSpan.h"

#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <string>

using Kest::TimeSpan;

TEST(TimeSpan, FactoriesTruncateSinglePrecisionProducts)
{
    struct Case { TimeSpan span; int64_t expected; };
    const Case cases[] = {
        { TimeSpan(), 0 },
        { TimeSpan::FromMilliseconds(-42), -42 },
        { TimeSpan::FromSeconds(1.5f), 1500 },
        { TimeSpan::FromSeconds(-0.0019f), -1 },      // toward zero
        { TimeSpan::FromSeconds(0.1f), 100 },
        { TimeSpan::FromSeconds(2147483647), 2147483647000 }, // the int form cannot overflow
        { TimeSpan::FromSeconds(0.25), 250 },          // a double goes through float
        { TimeSpan::FromMinutes(1.5f), 90000 },
        { TimeSpan::FromHours(2.0f), 7200000 },
        { TimeSpan::FromDays(1.0f), 86400000 },
        { TimeSpan::FromSeconds(1e30f), INT64_MAX },   // saturates instead of undefined behaviour
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].span.GetMilliseconds(), cases[i].expected) << "case " << i;
}

TEST(TimeSpan, DefaultIsTheSharedZeroSpan)
{
    EXPECT_EQ(&TimeSpan::Default(), &TimeSpan::Default());
    EXPECT_EQ(TimeSpan::Default().GetMilliseconds(), 0);
    TimeSpan span = TimeSpan::FromSeconds(3);
    span.Assign(TimeSpan::Default());
    EXPECT_EQ(span, TimeSpan());
}

TEST(TimeSpan, NowIsTheEngineClockCutTo32Bits)
{
    Kest::Testing::ManualClock clock(0x1'0000'0005LL);
    EXPECT_EQ(TimeSpan::Now().GetMilliseconds(), 5);
    clock.Set(0xFFFFFFFFLL);
    EXPECT_EQ(TimeSpan::Now().GetMilliseconds(), 0xFFFFFFFFLL);
}

TEST(TimeSpan, ToStringWritesTheNonZeroParts)
{
    struct Case { int64_t ms; const char* expected; };
    const Case cases[] = {
        { 90061000, "1d 1h 1m 1s " },
        { 59999, "59s " },
        { 60000, "1m " },
        { 0, "" },
        { 999, "" },
        { -5000, "" },
        { 3600000, "1h " },
        { 86400000 + 5000, "1d 5s " },
        { 172800000 + 7200000, "2d 2h " },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(TimeSpan::FromMilliseconds(c.ms).ToString().c_str(), c.expected) << c.ms;
}

TEST(TimeSpan, TryParseReadsUnitsAndBareSeconds)
{
    struct Case { const char* text; int64_t expected; };
    const Case cases[] = {
        { "90", 90000 },
        { "1h30m", 5400000 },
        { "2d", 172800000 },
        { "1d 2h", 93600000 },
        { "abc", 0 },
        { "45s", 45000 },
        { " 1m 30s ", 90000 },
        { "1.5h", 5400000 },
        { "0.5", 500 },
        { "1d 1h 1m 1s ", 90061000 }, // what ToString writes reads back
        { "", 0 },
        { "2m5", 120000 },            // a unit was seen, so the trailing number is ignored
        { "1h2d", 86400000 },         // day piece "1h2" reads 1; the hour piece would end before it starts: 0
        { "3D", 3000 },               // letters are case-sensitive: no unit, so seconds
        // Pieces beyond the range stay at its ends, and so do their sums.
        { "1e30m5s", INT64_MAX },
        { "1e30d1e30h1e30m1e30s", INT64_MAX },
        { "-1e30m-5s", INT64_MIN },
        { "-1e30h1e30m", -1 },        // each piece saturates first, then they add up
    };
    for (const auto& c : cases) {
        TimeSpan span = TimeSpan::FromSeconds(99);
        EXPECT_TRUE(TimeSpan::TryParse(c.text, span)) << c.text;
        EXPECT_EQ(span.GetMilliseconds(), c.expected) << "'" << c.text << "'";
        EXPECT_EQ(TimeSpan::Parse(c.text).GetMilliseconds(), c.expected) << c.text;
    }
}

TEST(TimeSpan, ComparesAndAddsAsIntegers)
{
    const TimeSpan a = TimeSpan::FromMilliseconds(1500);
    const TimeSpan b = TimeSpan::FromSeconds(1);
    EXPECT_LT(b, a);
    EXPECT_EQ((a - b).GetMilliseconds(), 500);
    EXPECT_EQ((a + b).GetMilliseconds(), 2500);
    EXPECT_FLOAT_EQ(a.GetSeconds(), 1.5f);
}
