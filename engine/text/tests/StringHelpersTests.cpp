#include "engine/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <string>

using Kest::String;

namespace {

std::string Text(const String& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }

}

TEST(StringHelpers, ReplaceAllTakesMatchesLeftToRightWithoutRescanning)
{
    struct Case { const char* source; const char* pattern; const char* replacement; const char* expected; };
    const Case cases[] = {
        { "aaaa", "aa", "a", "aa" },
        { "aaa", "aa", "b", "ba" },        // matches never overlap
        { "abc", "b", "bb", "abbc" },      // the replacement is not searched again
        { "xyx", "x", "xx", "xxyxx" },
        { "abc", "", "z", "abc" },         // an empty pattern changes nothing
        { "abc", "d", "z", "abc" },
        { "", "a", "z", "" },
        { "abab", "ab", "", "" },
        { "http://h/?u=http://x", "http://", "https://", "https://h/?u=https://x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Kest::ReplaceAll(c.source, c.pattern, c.replacement)), c.expected) << c.source;
}

TEST(StringHelpers, ReplaceAllWithSharedObjects)
{
    String text("abc");
    EXPECT_EQ(Text(Kest::ReplaceAll(text, text, String("z"))), "z");
    String empty;
    EXPECT_EQ(Text(Kest::ReplaceAll(empty, empty, String("z"))), "z");  // the same object, even empty
    String b("b");
    String source("abc");
    EXPECT_EQ(Text(Kest::ReplaceAll(source, String("b"), source)), "aabcc");
    Kest::ReplaceAllInPlace(b, b, b);
    EXPECT_EQ(Text(b), "b");
    String inPlace("a-b-c");
    Kest::ReplaceAllInPlace(inPlace, String("-"), String("--"));
    EXPECT_EQ(Text(inPlace), "a--b--c");
}

TEST(StringHelpers, FindSubstringFromAStart)
{
    struct Case { const char* text; const char* pattern; int32_t start; int32_t expected; };
    const Case cases[] = {
        { "abc", "", 3, -1 },   // at the end even an empty pattern misses
        { "abc", "", 1, 1 },
        { "abc", "", -5, 0 },
        { "abcabc", "bc", 0, 1 },
        { "abcabc", "bc", 2, 4 },
        { "abc", "abcd", 0, -1 },
        { "abc", "c", 9, -1 },
        { "", "", 0, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kest::FindSubstring(c.text, c.pattern, c.start), c.expected) << c.text << " " << c.pattern << " " << c.start;
}

TEST(StringHelpers, StartsWithAndLeft)
{
    EXPECT_TRUE(Kest::StartsWith("", ""));
    EXPECT_TRUE(Kest::StartsWith("abc", ""));
    EXPECT_TRUE(Kest::StartsWith("abc", "ab"));
    EXPECT_FALSE(Kest::StartsWith("ab", "abc"));
    EXPECT_FALSE(Kest::StartsWith("Abc", "ab"));

    struct Case { const char* text; int32_t count; const char* expected; };
    const Case cases[] = {
        { "abc", 5, "abc" }, { "abc", 3, "abc" }, { "abc", 2, "ab" }, { "abc", 0, "" }, { "abc", -1, "" }, { "", 4, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Kest::Left(c.text, c.count)), c.expected) << c.text << " " << c.count;
}

TEST(StringHelpers, StringLessStopsAtTheFirstZeroByte)
{
    EXPECT_TRUE(Kest::StringLess("a", "ab"));
    EXPECT_FALSE(Kest::StringLess("ab", "a"));
    EXPECT_FALSE(Kest::StringLess("ab", "ab"));
    EXPECT_TRUE(Kest::StringLess("a", "\xC3\xA9"));   // bytes compare unsigned
    EXPECT_FALSE(Kest::StringLess("\xC3\xA9", "z"));

    const String withZero("a\0b", 3);
    const String plain("a");
    EXPECT_FALSE(Kest::StringLess(plain, withZero));   // equal up to the zero byte
    EXPECT_FALSE(Kest::StringLess(withZero, plain));
    EXPECT_TRUE(plain < withZero);                     // the member sees the whole text
}
