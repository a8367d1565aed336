#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <string>

using Kest::String;
using Kest::WString;

namespace {

std::string Text(const String& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }
std::u16string Text(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

}

TEST(NumberText, IntegersAsDecimalText)
{
    struct Case { int64_t value; const char* text; };
    const Case cases32[] = { { 0, "0" }, { -7, "-7" }, { 42, "42" }, { INT32_MAX, "2147483647" }, { INT32_MIN, "-2147483648" } };
    for (const auto& c : cases32) {
        const int32_t value = static_cast<int32_t>(c.value);
        EXPECT_EQ(Text(Kest::IntToString(value)), c.text);
        EXPECT_EQ(Text(Kest::ToString(value)), c.text);
        EXPECT_EQ(Text(Kest::IntToWString(value)), std::u16string(c.text, c.text + std::strlen(c.text)));
    }
    const Case cases64[] = { { 0, "0" }, { INT64_MAX, "9223372036854775807" }, { INT64_MIN, "-9223372036854775808" }, { -10, "-10" } };
    for (const auto& c : cases64) {
        EXPECT_EQ(Text(Kest::Int64ToString(c.value)), c.text);
        EXPECT_EQ(Text(Kest::ToString(c.value)), c.text);
        EXPECT_EQ(Text(Kest::Int64ToWString(c.value)), std::u16string(c.text, c.text + std::strlen(c.text)));
    }
}

TEST(NumberText, FloatsWithSixDecimalsCutTo31Characters)
{
    EXPECT_EQ(Text(Kest::ToString(1.5f)), "1.500000");
    EXPECT_EQ(Text(Kest::ToString(-0.25f)), "-0.250000");
    EXPECT_EQ(Text(Kest::ToString(0.0f)), "0.000000");
    // 1e30 has 31 integer digits, so the cut leaves the integer part only.
    const String big = Kest::ToString(1e30f);
    EXPECT_EQ(big.size(), 31);
    EXPECT_EQ(Text(big), "1000000015047466219876688855040");
}

TEST(NumberText, TryParseInt64AcceptsCNotationsAndRejectsTrailingText)
{
    struct Case { const char* text; bool ok; int64_t value; };
    const Case cases[] = {
        { "42", true, 42 },
        { "0x1F", true, 31 },
        { "017", true, 15 },
        { "12 ", true, 12 },
        { "  -12", true, -12 },
        { "12a", false, 12 },
        { "9223372036854775807", true, INT64_MAX },
        { "9223372036854775808", false, INT64_MAX },        // clamped
        { "-99999999999999999999", false, INT64_MIN },
        { "   ", false, 0 },                                 // blank is not a number
        { "x", false, 0 },
    };
    for (const auto& c : cases) {
        int64_t value = 777;
        EXPECT_EQ(Kest::TryParseInt64(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int64_t untouched = 777;
    EXPECT_FALSE(Kest::TryParseInt64("", untouched));
    EXPECT_EQ(untouched, 777);
    EXPECT_FALSE(Kest::TryParseInt64(String(), untouched));
}

TEST(NumberText, LenientIntegersReadTheLeadingNumber)
{
    struct Case { const char* text; int64_t value; };
    const Case cases[] = {
        { "  -42abc", -42 }, { "+7", 7 }, { "12345678901", 0 }, { "", 0 }, { "   ", 0 }, { "abc", 0 },
        { "2147483647", INT32_MAX }, { "-2147483648", INT32_MIN }, { "0012", 12 }, { "- 5", 0 }, { "\t9", 9 },
        { "4294967295", -1 }, // ten digits that wrap in 32-bit arithmetic
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kest::ParseInt(c.text), c.value) << c.text;
        std::u16string wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(Kest::ParseIntW(Kest::WStringView(wide.c_str())), c.value) << c.text;
    }
    EXPECT_EQ(Kest::ParseUInt("-5"), 0u);
    EXPECT_EQ(Kest::ParseUInt("4294967295"), 4294967295u);
    EXPECT_EQ(Kest::ParseUIntW(u" +8x"), 8u);
    EXPECT_EQ(Kest::ParseUIntW(u"-8"), 0u);
    EXPECT_EQ(Kest::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Kest::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(Kest::ParseInt64("12345678901234567890"), 0);
    // The view's length ends the number even without a terminator.
    EXPECT_EQ(Kest::ParseInt(Kest::StringView("12345", 3)), 123);
    EXPECT_EQ(Kest::ParseIntW(u"\u3000 17"), 17);
}

TEST(NumberText, LenientFloatsIgnoreTrailingTextAndRangeErrors)
{
    EXPECT_FLOAT_EQ(Kest::ParseFloat("1.25xyz"), 1.25f);
    EXPECT_FLOAT_EQ(Kest::ParseFloat("  -3e2"), -300.0f);
    EXPECT_EQ(Kest::ParseFloat("1e99"), 0.0f);
    EXPECT_EQ(Kest::ParseFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(Kest::ParseFloatW(u"2.5 m"), 2.5f);
    EXPECT_FLOAT_EQ(Kest::ParseFloatW(u"\u00A00.5"), 0.5f);
    EXPECT_EQ(Kest::ParseFloatW(u"-1e99"), 0.0f);
    EXPECT_EQ(Kest::ParseFloatW(u"3\u0416"), 3.0f);
}

TEST(NumberText, StrictParsersNeedTheWholeNumber)
{
    struct Case { const char* text; int32_t value; };
    const Case cases[] = {
        { "0x1F", 31 }, { "010", 8 }, { "12a", 0 }, { "12 a", 12 }, { "", 0 }, { "-2147483648", INT32_MIN },
        { "2147483648", 0 }, { "0xFFFFFFFF", 0 }, { " 5", 5 }, { "5\n", 5 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kest::ToIntStrict(c.text), c.value) << c.text;
        std::u16string wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(Kest::ToIntStrictW(WString(wide.c_str())), c.value) << c.text;
    }
    EXPECT_EQ(Kest::ToIntStrictW(u"7\u3000"), 7); // wide white space ends a wide number
    EXPECT_EQ(Kest::ToIntStrictW(u"7\u0416"), 0);

    EXPECT_FLOAT_EQ(Kest::ToFloatStrict("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(Kest::ToFloatStrict("2.5 "), 2.5f);
    EXPECT_EQ(Kest::ToFloatStrict("2.5f"), 0.0f);
    EXPECT_EQ(Kest::ToFloatStrict("1e60"), 0.0f);
    EXPECT_FLOAT_EQ(Kest::ToFloatStrictW(u"-0.75"), -0.75f);
    EXPECT_EQ(Kest::ToFloatStrictW(u"0.75x"), 0.0f);
}

TEST(NumberText, WideCConversions)
{
    const char16_t* end = nullptr;
    const char16_t text[] = u"  0x10zz";
    EXPECT_EQ(Kest::WStrToL(text, &end, 0), 16);
    EXPECT_EQ(end, text + 6);

    const char16_t none[] = u"  zz";
    EXPECT_EQ(Kest::WStrToL(none, &end, 10), 0);
    EXPECT_EQ(end, none); // nothing read: the start

    errno = 0;
    EXPECT_EQ(Kest::WStrToL(u"99999999999", nullptr, 10), INT32_MAX);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(Kest::WStrToLL(u"-99999999999", nullptr, 10), -99999999999LL);
    EXPECT_EQ(errno, 0);
    EXPECT_DOUBLE_EQ(Kest::WStrToD(u"1.5e3kg", &end), 1500.0);
    EXPECT_EQ(*end, u'k');
    EXPECT_FLOAT_EQ(Kest::WStrToF(u"-inf", nullptr), -INFINITY);
    EXPECT_EQ(Kest::StrToL("-3000000000", nullptr, 10), INT32_MIN);
}
