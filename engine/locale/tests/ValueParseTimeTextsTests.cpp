#include "engine/text/Encoding.h"
#include "engine/locale/Localization.h"
#include "engine/locale/TimeTexts.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>

using Kest::Localization;
using Kest::WString;

namespace {

std::u16string Text(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

// Wording that shows which text was chosen and every placeholder it got.
class TimeTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Localization::Clear();
        Localization::AddString("Timer.Day", u"D<days>/<hours>/<minutes>/<seconds>");
        Localization::AddString("Timer.Hour", u"H<days>/<hours>/<minutes>/<seconds>");
        Localization::AddString("Timer.Minute", u"M<days>/<hours>/<minutes>/<seconds>");
        Localization::AddString("Timer.Second", u"S<days>/<hours>/<minutes>/<seconds>");
        Localization::AddString("Timer.Hours", u"<hours> hours");
        Localization::AddString("Timer.Minutes", u"<minutes> min");
        Localization::AddString("DialogSaveRestore.LastSaveUpdate.Year", u"y");
        Localization::AddString("DialogSaveRestore.LastSaveUpdate.Month", u"mo");
        Localization::AddString("DialogSaveRestore.LastSaveUpdate.Day", u"d");
        Localization::AddString("DialogSaveRestore.LastSaveUpdate.Hour", u"h");
        Localization::AddString("DialogSaveRestore.LastSaveUpdate.Minute", u"m");
    }
    void TearDown() override { Localization::Clear(); }
};

struct Case {
    uint32_t seconds;
    std::u16string expected;
};

}

TEST(TimeTexts, SplitsIntoDaysHoursMinutesSeconds)
{
    EXPECT_EQ(Kest::SplitDuration(90061), (Kest::DurationParts { 1, 1, 1, 1 }));
    EXPECT_EQ(Kest::SplitDuration(86399), (Kest::DurationParts { 0, 23, 59, 59 }));
    EXPECT_EQ(Kest::SplitDuration(4294967295u), (Kest::DurationParts { 49710, 6, 28, 15 }));
}

TEST_F(TimeTextsTest, TimerLargestUnit)
{
    const Case cases[] = {
        { 90061, u"D1/1/1/1" },
        { 3601, u"H0/1/0/1" },
        { 61, u"M0/0/1/1" },
        { 0, u"S0/0/0/0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Kest::FormatTimerLargestUnit(c.seconds)), c.expected) << c.seconds;
}

TEST_F(TimeTextsTest, TimerCompact)
{
    const Case cases[] = {
        { 90061, u"D1/1/1/1" },
        { 3600, u"H0/1/0/0" },
        { 60, u"H0/0/1/0" },     // minutes use the hour wording
        { 7, u"0:7" },           // no leading zero
        { 0, u"0:0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Kest::FormatTimerCompact(c.seconds)), c.expected) << c.seconds;
}

TEST_F(TimeTextsTest, HoursMinutesRoundUpToWholeMinutes)
{
    const Case cases[] = {
        { 0, u"0 min" },
        { 59, u"1 min" },
        { 3540, u"59 min" },
        { 3541, u"1 hours" },
        { 3600, u"1 hours" },
        { 3601, u"H<days>/1/1/<seconds>" },   // only hours and minutes are filled
        { 7200, u"2 hours" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Kest::FormatHoursMinutes(c.seconds)), c.expected) << c.seconds;
}

TEST(TimeTexts, TimeSpan)
{
    struct SpanCase { uint32_t seconds; bool spaced; const char16_t* separator; std::u16string expected; };
    const SpanCase cases[] = {
        { 3725, false, u":", u"1:02:05" },
        { 125, false, u":", u"02:05" },
        { 5, false, u":", u"00:05" },
        { 0, false, u":", u"00:00" },
        { 90000, false, u":", u"25:00:00" },      // hours are not limited to 24
        { 3725, true, u":", u"1 : 02 : 05" },
        { 125, true, u"-", u"02 - 05" },
        { 5, true, u":", u"00 : 05" },
        { 3725, false, u"%s", u"1%s02%s05" },     // a separator is text, never a conversion
        { 125, false, u"", u"0205" },
    };
    for (const SpanCase& c : cases)
        EXPECT_EQ(Text(Kest::FormatTimeSpan(c.seconds, c.spaced, c.separator)), c.expected) << c.seconds;
}

TEST_F(TimeTextsTest, DurationShortAndDaysHoursUseBuiltInFormatsWhenNotLocalized)
{
    const Case cases[] = {
        { 59, u"00:59" },
        { 3599, u"59:59" },
        { 3600, u"1h" },
        { 86399, u"23h" },
        { 86400, u"1d" },
        { 89999, u"1d" },
        { 90000, u"1d 1h" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Kest::FormatDurationShort(c.seconds)), c.expected) << c.seconds;
    EXPECT_EQ(Text(Kest::FormatDaysHours(125, u".")), u"02.05");
    EXPECT_EQ(Text(Kest::FormatDaysHours(183600, u".")), u"2d 3h");
}

TEST_F(TimeTextsTest, LocalizedFormatsAreFilledWhenTheyFit)
{
    Localization::AddString("TimeFormat.Days", u"%i Tag(e)");
    Localization::AddString("TimeFormat.DaysHours", u"%i T. %02i Std.");
    Localization::AddString("TimeFormat.Hour", u"%i Std.");
    EXPECT_EQ(Text(Kest::FormatDurationShort(86400)), u"1 Tag(e)");
    EXPECT_EQ(Text(Kest::FormatDurationShort(90000)), u"1 T. 01 Std.");
    EXPECT_EQ(Text(Kest::FormatDurationShort(7200)), u"2 Std.");
    EXPECT_EQ(Text(Kest::FormatCountdown(183600)), u"2 T. 03 Std.");
}

TEST_F(TimeTextsTest, LocalizedFormatsThatDoNotFitFallBack)
{
    struct FormatCase { const char16_t* format; std::u16string expected; };
    const FormatCase cases[] = {
        { u"%s Tage %s", u"1d 1h" },           // strings where ints are passed
        { u"%i %i %i", u"1d 1h" },             // more numbers than passed
        { u"%lld T.", u"1d 1h" },
        { u"%i Tage", u"1 Tage" },             // fewer is fine
        { u"Tage", u"Tage" },
    };
    for (const FormatCase& c : cases) {
        Localization::Clear();
        Localization::AddString("TimeFormat.DaysHours", c.format);
        EXPECT_EQ(Text(Kest::FormatCountdown(90000)), c.expected) << Kest::WideToUtf8(WString(c.format)).c_str();
    }
}

TEST_F(TimeTextsTest, Countdown)
{
    const Case cases[] = {
        { 86399, u"23:59:59" },
        { 3600, u"1:00:00" },
        { 60, u"01:00" },
        { 5, u"00:05" },
        { 90000, u"1d 1h" },
        { 86400, u"1d 0h" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Kest::FormatCountdown(c.seconds)), c.expected) << c.seconds;
}

TEST(TimeTexts, HMS)
{
    struct NarrowCase { uint32_t seconds; const char* expected; };
    const NarrowCase cases[] = {
        { 3725, "1h 2m 5s" },
        { 90000, "25h 0m 0s" },
        { 125, "2m 5s" },
        { 60, "1m 0s" },
        { 59, "59" },
        { 0, "" },
    };
    for (const NarrowCase& c : cases)
        EXPECT_STREQ(Kest::FormatHMS(c.seconds).c_str(), c.expected) << c.seconds;
}

TEST_F(TimeTextsTest, TimeByPattern)
{
    struct PatternCase { const char16_t* pattern; uint32_t seconds; std::u16string expected; };
    const PatternCase cases[] = {
        { u"DD:HH:MM:SS", 90061, u"1:1:1:1" },
        { u"dd hh mm ss", 90061, u"1d 1h 1m 1" },
        { u"dd hh mm ss", 3600, u"1h" },           // zero parts vanish, the blanks around them are trimmed
        { u"  hh mm  ", 0, u"" },
        { u"HHhh", 3600, u"11h" },                  // upper case first
        { u"mm:SS", 61, u"1m:1" },
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(Text(Kest::FormatTimeByPattern(c.pattern, c.seconds)), c.expected)
            << Kest::WideToUtf8(WString(c.pattern)).c_str() << " " << c.seconds;
}

TEST_F(TimeTextsTest, ElapsedSinceShowsTwoLargestUnits)
{
    const Case cases[] = {
        { 30, u" " },
        { 60, u" 1m" },
        { 3660, u" 1h 1m" },
        { 3600, u" 1h" },
        { 2 * 86400 + 5 * 3600, u" 2d 5h" },
        { 2678400 + 86400, u" 1mo 1d" },           // 31-day months
        { 31536000, u" 1y 11mo" },                 // months count from the whole age
        { 2 * 31536000 + 86400, u" 2y 11mo" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Kest::FormatElapsedSince(c.seconds)), c.expected) << c.seconds;
}

TEST(TimeTexts, UnknownTimerTextsShowTheirIdentifierOnce)
{
    Localization::Clear();
    Kest::Testing::LogRecorder log;
    EXPECT_EQ(Text(Kest::FormatTimerLargestUnit(5)), u"Timer.Second");
    Kest::FormatTimerLargestUnit(6);
    int warnings = 0;
    for (const std::string& line : log.Lines())
        warnings += line.find("'Timer.Second': unknown localized string identifier") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    Localization::Clear();
}
