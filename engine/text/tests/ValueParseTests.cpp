#include "engine/text/Encoding.h"
#include "engine/text/ValueParsing.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <vector>

using Kest::Color;
using Kest::String;
using Kest::WString;

namespace {

template <typename T>
std::vector<T> Items(const Kest::Array<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

}

TEST(ValueParse, TrueIsTheOnlyTrueText)
{
    struct Case { const char* text; bool expected; };
    const Case cases[] = {
        { "true", true }, { "TRUE", true }, { "True", true },
        { "yes", false }, { "1", false }, { "", false }, { "true ", false }, { "tru", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kest::IsTrueString(c.text), c.expected) << c.text;
        EXPECT_EQ(Kest::IsTrueWString(Kest::WidenAscii(c.text)), c.expected) << c.text;
    }
}

TEST(ValueParse, TuplesTakeScanfItemsAndZeroForMissingOnes)
{
    EXPECT_EQ(Kest::ParseIntPair("3 -4"), (Kest::PointI { 3, -4 }));
    EXPECT_EQ(Kest::ParseIntPair("0x10 010"), (Kest::PointI { 16, 8 }));   // hexadecimal and octal
    EXPECT_EQ(Kest::ParseIntPair("7"), (Kest::PointI { 7, 0 }));
    EXPECT_EQ(Kest::ParseIntPair("x 7"), (Kest::PointI { 0, 0 }));        // reading stops at the first mismatch
    EXPECT_EQ(Kest::ParseFloatPair("1.5 -2"), (Kest::PointF { 1.5f, -2.0f }));
    EXPECT_EQ(Kest::ParseFloatPairW(u"0.25 4"), (Kest::PointF { 0.25f, 4.0f }));
    EXPECT_EQ(Kest::ParseFloatTriple("1 2"), (Kest::FloatTriple { 1.0f, 2.0f, 0.0f }));
    EXPECT_EQ(Kest::ParseIntQuad("1 2 3 4"), (Kest::RectI { 1, 2, 3, 4 }));
    EXPECT_EQ(Kest::ParseIntQuad(""), (Kest::RectI { 0, 0, 0, 0 }));
    EXPECT_EQ(Kest::ParseFloatQuad("0.5 1.5 2.5"), (Kest::RectF { 0.5f, 1.5f, 2.5f, 0.0f }));
}

TEST(ValueParse, ColorsAreClampedAndDefaultToOpaqueWhite)
{
    struct Case { const char* text; Color expected; };
    const Case cases[] = {
        { "10 20 30", Color(10, 20, 30, 255) },
        { "300 -5 7 8", Color(255, 0, 7, 8) },
        { "", Color(255, 255, 255, 255) },
        { "0x10 0 0 0", Color(16, 0, 0, 0) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kest::ParseColor(c.text), c.expected) << c.text;
        EXPECT_EQ(Kest::ParseColorW(Kest::WidenAscii(c.text)), c.expected) << c.text;
    }
}

TEST(ValueParse, HexColorsReadTwoDigitsPerChannel)
{
    struct Case { const char* text; Color expected; };
    const Case cases[] = {
        { "ff8000", Color(255, 128, 0, 255) },
        { "FF800040", Color(255, 128, 0, 64) },
        { "", Color(255, 255, 255, 255) },
        { "0a", Color(10, 255, 255, 255) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kest::ParseHexColor(c.text), c.expected) << c.text;
}

TEST(ValueParse, FloatListsKeepEmptyParts)
{
    EXPECT_EQ(Items(Kest::ParseFloatList("0.5,,2,")), (std::vector<float> { 0.5f, 0.0f, 2.0f }));
    EXPECT_EQ(Items(Kest::ParseFloatList(",1")), (std::vector<float> { 0.0f, 1.0f }));
    EXPECT_TRUE(Items(Kest::ParseFloatList("")).empty());
}

TEST(ValueParse, IntListsExpandRanges)
{
    struct Case { const char* text; std::vector<int32_t> expected; };
    const std::vector<Case> cases = {
        { "1,3-5,x,7-6", { 1, 3, 4, 5, 0 } },
        { "-5", { 0, 1, 2, 3, 4, 5 } },       // a minus sign always makes a range
        { "1,,2", { 1, 0, 2 } },
        { "5-", {} },
        { "1-2-3", {} },
        { "0x10,010", { 16, 8 } },
        { "4-4", { 4 } },
        { "", {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Items(Kest::ParseIntList(c.text)), c.expected) << c.text;
        EXPECT_EQ(Items(Kest::ParseIntListW(Kest::WidenAscii(c.text))), c.expected) << c.text;
    }
}

TEST(ValueParse, HugeRangesAreRefused)
{
    Kest::Testing::LogRecorder log;
    EXPECT_EQ(Items(Kest::ParseIntList("1,0-2000000000,2")), (std::vector<int32_t> { 1, 2 }));
    EXPECT_TRUE(log.Contains("[ValueParsing]: warning: range '0-2000000000'"));
    EXPECT_EQ(Kest::ParseIntList("2147483640-2147483647").Size(), 8);

    // Each range within its limit, but together beyond it: the ranges that
    // would pass 2^20 values in all are left out, plain values still count.
    std::string many = "7";
    for (int i = 0; i < 40; ++i)
        many += ",0-99999";
    many += ",8,1-2";
    log.Clear();
    const std::vector<int32_t> values = Items(Kest::ParseIntList(many.c_str()));
    ASSERT_EQ(values.size(), 1u + 10 * 100000 + 1 + 2);
    EXPECT_EQ(values.back(), 2);
    EXPECT_EQ(values[values.size() - 3], 8);
    EXPECT_TRUE(log.Contains("[ValueParsing]: warning: range '0-99999' takes the list past 1048576 values"));
}

TEST(ValueParse, DurationsInSeconds)
{
    struct Case { const char* text; float expected; };
    const Case cases[] = {
        { "90", 90.0f },
        { "1h30m", 5400.0f },
        { "2d 3h", 183600.0f },
        { "45s", 45.0f },
        { "1d2h3m4s", 93784.0f },
        { " 1.5 h", 5400.0f },
        { "2m 30", 120.0f },        // without "s" the rest after a unit is not read
        { "abc", 0.0f },
        { "", 0.0f },
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Kest::ParseDurationSeconds(c.text), c.expected) << c.text;
        EXPECT_FLOAT_EQ(Kest::ParseDurationSecondsW(Kest::WidenAscii(c.text)), c.expected) << c.text;
    }
}
