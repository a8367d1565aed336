#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Kest::String;
using Kest::WString;

namespace {

std::string Text(const String& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }
std::u16string Text(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

int32_t FormatInto(WString& out, const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int32_t written = Kest::FormatWide(out, format, arguments);
    va_end(arguments);
    return written;
}

}

TEST(Format, WideIntegers)
{
    EXPECT_EQ(Text(Kest::StringFormatW(u"%05d", -42)), u"-0042");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%5d", -42)), u"-  42"); // padding stands between sign and digits
    EXPECT_EQ(Text(Kest::StringFormatW(u"%5d|%-3d", 42, 1)), u"   42|");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%03i", 7)), u"007");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%1d", 1234)), u"1234");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%d", INT32_MIN)), u"-2147483648");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%lld %I64d", INT64_MIN, int64_t(5000000000))), u"-9223372036854775808 5000000000");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%hhd %hd", 0x1FF, 0x18000)), u"-1 -32768");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%u %4u", 4294967295u, 7u)), u"4294967295    7");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%hhu %hu", 0x1FF, 0x18000)), u"255 32768");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%llu", 18446744073709551615ull)), u"18446744073709551615");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%x %X %8x %o", 255, 255, 255, 8)), u"ff FF ff 10"); // no padding for these
    EXPECT_EQ(Text(Kest::StringFormatW(u"%llx", 0x123456789abcdefull)), u"123456789abcdef");
}

TEST(Format, WideCharactersAndStrings)
{
    EXPECT_EQ(Text(Kest::StringFormatW(u"%lc", 0x416)), u"\u0416");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%c", 0x441)), u"A"); // low 8 bits only
    EXPECT_EQ(Text(Kest::StringFormatW(u"%hs", "ab")), u"ab");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%hs", "\xC3")), u"\uFFC3"); // bytes are sign-extended
    EXPECT_EQ(Text(Kest::StringFormatW(u"%S", u"ab")), u"ab");
    EXPECT_EQ(Text(Kest::StringFormatW(u"<%s>", u"\u0416\u0436")), u"<\u0416\u0436>");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%s", static_cast<const char16_t*>(nullptr))), u"(null)");
    EXPECT_EQ(Text(Kest::StringFormatW(u"100%%")), u"100%");
    EXPECT_EQ(Text(Kest::StringFormatW(u"%p", reinterpret_cast<void*>(0x1234))), u"0x1234");
}

TEST(Format, WideFixedPointTruncatesAndDropsTrailingZeros)
{
    struct Case { const char16_t* format; double value; const char16_t* expected; };
    const Case cases[] = {
        { u"%.2f", 1.05, u"1.05" },
        { u"%f", 2.0, u"2" },
        { u"%f", -0.5, u"-0.5" },
        { u"%.2f", 0.999, u"0.99" },
        { u"%.0f", 3.7, u"3" },
        { u"%.f", 3.7, u"3" },
        { u"%g", 0.125, u"0.125" },
        { u"%10.1f", 12.34, u"12.3" }, // width is ignored
        { u"%f", -12.75, u"-12.75" },
        { u"%.3f", 0.0004, u"0" },
        { u"%f", 5000000000.5, u"5000000000.5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Kest::StringFormatW(c.format, c.value)), c.expected) << std::u16string(c.format).size();
}

TEST(Format, WideFormatFailsOnUnknownConversions)
{
    WString out;
    EXPECT_EQ(FormatInto(out, u"a%dz", 5), 3);
    EXPECT_EQ(Text(out), u"a5z");

    const char16_t* broken[] = { u"ab%q", u"ab%I32d", u"ab%", u"ab%5" };
    for (const char16_t* format : broken) {
        WString partial;
        EXPECT_EQ(FormatInto(partial, format, 1), -1);
        EXPECT_EQ(Text(partial), u"ab"); // what came before stays
    }
    EXPECT_EQ(Text(Kest::StringFormatW(u"x%qy")), u"x");
}

TEST(Format, WideTextsHaveNoLengthLimit)
{
    std::u16string longText(5000, u'w');
    WString formatted = Kest::StringFormatW(u"[%s]", longText.c_str());
    EXPECT_EQ(formatted.size(), 5002);
}

TEST(Format, NarrowFormattingFollowsTheCLibrary)
{
    EXPECT_EQ(Text(Kest::StringFormat("%s=%d %.2f %5s|%-3s|", "a", -3, 1.005, "r", "l")), "a=-3 1.00     r|l  |");
    EXPECT_EQ(Text(Kest::StringFormat("%lld", static_cast<long long>(INT64_MIN))), "-9223372036854775808");
    EXPECT_TRUE(Kest::StringFormat("%s", "").empty());

    // Texts of 2048 bytes or more take the second, exact-length pass.
    for (size_t length : { size_t(2047), size_t(2048), size_t(70000) }) {
        std::string big(length, 'z');
        String formatted = Kest::StringFormat("<%s>", big.c_str());
        EXPECT_EQ(Text(formatted), "<" + big + ">");
    }
}

TEST(Format, SNPrintfHasTheLegacyContract)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(Kest::SNPrintf(buffer, 8, "%d", 1234), 4);
    EXPECT_STREQ(buffer, "1234");

    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(Kest::SNPrintf(buffer, 4, "%s", "abcdef"), -1);
    EXPECT_EQ(std::string(buffer, 5), "abcd#"); // no terminator, nothing beyond size

    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(Kest::SNPrintf(buffer, 4, "%s", "wxyz"), 4); // fits exactly, no terminator
    EXPECT_EQ(std::string(buffer, 5), "wxyz#");
}
