#include "engine/text/StringT.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

using Kest::String;
using Kest::WString;

namespace {

std::string Text(const String& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }
std::u16string Text(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

template <typename F>
std::string LengthErrorOf(F&& build)
{
    try {
        build();
    } catch (const std::length_error& error) {
        return error.what();
    }
    return "no error";
}

}

TEST(Strings, StartEmptyAndReadAsEmptyText)
{
    String narrow;
    WString wide;
    EXPECT_EQ(narrow.size(), 0);
    EXPECT_EQ(narrow.capacity(), 0);
    EXPECT_STREQ(narrow.c_str(), "");
    EXPECT_EQ(wide.capacity(), 0);
    ASSERT_NE(wide.data(), nullptr);
    EXPECT_EQ(wide.data()[0], u'\0');

    EXPECT_TRUE(String(nullptr).empty());
    EXPECT_TRUE(String("abc", 0).empty());
    EXPECT_TRUE(String("abc", -2).empty());
    EXPECT_EQ(Text(String("abcdef", 3)), "abc");
}

TEST(Strings, ReserveFollowsTheGrowthRule)
{
    struct Case { int32_t n; int32_t capacity; };
    const Case narrow[] = { { 1, 15 }, { 15, 15 }, { 16, 31 }, { 33, 63 }, { 4095, 4095 }, { 4096, 8191 }, { 9000, 12287 } };
    for (const auto& c : narrow) {
        String s;
        s.Reserve(c.n);
        EXPECT_EQ(s.capacity(), c.capacity) << "narrow " << c.n;
    }
    const Case wide[] = { { 7, 7 }, { 8, 15 }, { 2047, 2047 }, { 2048, 4095 }, { 5000, 6143 } };
    for (const auto& c : wide) {
        WString s;
        s.Reserve(c.n);
        EXPECT_EQ(s.capacity(), c.capacity) << "wide " << c.n;
    }

    // The text survives moving from the inline block to the heap and growing there.
    String s("fifteen chars!!");
    ASSERT_EQ(s.capacity(), 15);
    s.Append('x');
    EXPECT_EQ(s.capacity(), 31);
    s.Reserve(5000);
    EXPECT_EQ(Text(s), "fifteen chars!!x");
    s.Reserve(10); // never shrinks
    EXPECT_EQ(s.capacity(), 8191);
}

TEST(Strings, InsertIgnoresBadPositionsAndLengths)
{
    String s("abc");
    s.Insert(4, "x", 1);
    s.Insert(-1, "x", 1);
    s.Insert(1, "x", 0);
    s.Insert(1, "x", -3);
    EXPECT_EQ(Text(s), "abc");
    s.Insert(3, "de", 2);
    s.Insert(0, ">", 1);
    s.Insert(2, "--", 2);
    EXPECT_EQ(Text(s), ">a--bcde");

    // Appending a string to itself, also when that makes it leave the inline block.
    String twice("0123456789");
    twice.Append(twice);
    EXPECT_EQ(Text(twice), "01234567890123456789");
    twice.Insert(2, twice.data() + 10, 3);
    EXPECT_EQ(Text(twice), "01012234567890123456789");
}

TEST(Strings, CopyAndMove)
{
    String longText("a text that is too long for the inline block");
    String copy(longText);
    String moved(std::move(longText));
    EXPECT_EQ(copy, moved);
    EXPECT_NE(copy.data(), moved.data());
    EXPECT_TRUE(longText.empty());
    EXPECT_EQ(longText.capacity(), 0);

    WString shortText(u"short");
    WString target(u"something longer than seven");
    target = std::move(shortText);
    EXPECT_EQ(Text(target), u"short");
    EXPECT_TRUE(shortText.empty());

    copy = copy; // self-assignment keeps the text
    EXPECT_EQ(Text(copy), "a text that is too long for the inline block");
    copy = copy.data() + 2; // assigning a range of itself
    EXPECT_EQ(Text(copy), "text that is too long for the inline block");
}

TEST(Strings, SubstringRightAndFind)
{
    const String s("hello world");
    struct Case { int32_t position; int32_t count; const char* expected; };
    const Case cases[] = {
        { 0, 5, "hello" },  { 6, 100, "world" }, { -3, 5, "he" },  { 11, 1, "" },
        { 2, 0, "" },       { 2, -1, "" },       { 10, 1, "d" },   { -20, 5, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(s.Substring(c.position, c.count)), c.expected) << c.position << "," << c.count;
    EXPECT_EQ(Text(s.Right(5)), "world");
    EXPECT_EQ(Text(s.Right(50)), "hello world");
    EXPECT_TRUE(String().Substring(0, 3).empty());

    EXPECT_EQ(s.Find("o", 1, 0), 4);
    EXPECT_EQ(s.Find("o", 1, 5), 7);
    EXPECT_EQ(s.Find("o", 1, -9), 4);
    EXPECT_EQ(s.Find("world"), 6);
    EXPECT_EQ(s.Find("worlds"), -1);
    EXPECT_EQ(s.Find("d", 1, 11), -1);
    EXPECT_EQ(WString(u"abcabc").Find(u'c', 3), 5);
}

TEST(Strings, ReplaceAllTakesOccurrencesLeftToRight)
{
    struct Case { const char* source; const char* pattern; const char* replacement; const char* expected; };
    const Case cases[] = {
        { "aaa", "aa", "b", "ba" },
        { "a.b.c", ".", "::", "a::b::c" },
        { "abc", "", "x", "abc" },
        { "abc", "abc", "", "" },
        { "abc", "abc", "xyz", "xyz" },
        { "abc", "d", "x", "abc" },
        { "", "a", "x", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(String(c.source).ReplaceAll(c.pattern, c.replacement)), c.expected) << c.source;

    // Price texts carry U+00C2 U+00A0 pairs that become a blank.
    WString price(u"1\u00C2\u00A0234\u00C2\u00A0$");
    EXPECT_EQ(Text(price.ReplaceAll(u"\u00C2\u00A0", u" ")), u"1 234 $");

    String self("abab");
    EXPECT_EQ(Text(self.ReplaceAll(self, self)), "abab");
}

TEST(Strings, TrimUsesTheCharacterTypesWhiteSpace)
{
    EXPECT_EQ(Text(String(" \t\r\n x y \v\f").Trim()), "x y");
    EXPECT_EQ(Text(String("  x ").TrimLeft()), "x ");
    EXPECT_EQ(Text(String("  x ").TrimRight()), "  x");
    EXPECT_TRUE(String(" \t ").Trim().empty());
    // A no-break space is not narrow white space (0xA0 is a UTF-8 continuation byte).
    EXPECT_EQ(Text(String("\xC2\xA0x").Trim()), "\xC2\xA0x");
    // but it is wide white space, like the ideographic space.
    EXPECT_EQ(Text(WString(u"\u00A0\u3000x\u2028").Trim()), u"x");

    Kest::StringView view("  \t abc ");
    EXPECT_EQ(view.TrimLeft(), Kest::StringView("abc "));
    Kest::WStringView wideView(u"\u2003abc");
    EXPECT_EQ(wideView.TrimLeft().size(), 3);
    // A narrow 0xA0 byte is tested sign-extended (0xFFA0), which is not white space.
    EXPECT_EQ(Kest::StringView("\xA0x").TrimLeft().size(), 2);
}

TEST(Strings, ViewsRaiseLengthErrors)
{
    EXPECT_EQ(LengthErrorOf([] { Kest::StringView("abc", -1); }), "invalid StringView range");
    EXPECT_EQ(LengthErrorOf([] { String("abc").Find("a", -1); }), "invalid StringView range");
    EXPECT_EQ(LengthErrorOf([] { Kest::Concat(u"a", -1, u"b", 1); }), "invalid StringView range");
    EXPECT_EQ(Kest::StringView(static_cast<const char*>(nullptr)).size(), 0);
    EXPECT_EQ(Kest::WStringView(u"").size(), 0);
    EXPECT_EQ(Kest::WStringView(u"four").size(), 4);
}

TEST(Strings, ConcatJoinsBothTextsInOrder)
{
    EXPECT_EQ(Text(Kest::Concat("ab", String("cd"))), "abcd");
    EXPECT_EQ(Text(Kest::Concat(String("ab"), "cd")), "abcd");
    EXPECT_EQ(Text(Kest::Concat(String("ab"), String())), "ab");
    EXPECT_EQ(Text(Kest::Concat(WString(u"ab"), u"cd")), u"abcd");
    EXPECT_EQ(Text(Kest::Concat(WString(), WString(u"cd"))), u"cd");
    EXPECT_EQ(Text(Kest::Concat(u"abX", 2, u"cdY", 2)), u"abcd");
    EXPECT_EQ(Text(String("a") + "b" + String("c")), "abc");
    // The result is reserved once for both texts and the terminator.
    EXPECT_EQ(Kest::Concat(String("0123456789"), "0123456789").capacity(), 31);
}

TEST(Strings, SplitStringKeepsOrSkipsEmptyParts)
{
    struct Case { const char* text; const char* delimiters; bool skipEmpty; std::vector<std::string> parts; };
    const Case cases[] = {
        { "a,,b,", ",", false, { "a", "", "b" } },
        { "a,,b,", ",", true, { "a", "b" } },
        { ",a", ",", false, { "", "a" } },
        { ",a", ",", true, { "a" } },
        { "a b;c", " ;", false, { "a", "b", "c" } },
        { "", ",", false, {} },
        { "abc", ",", false, { "abc" } },
        { ",", ",", false, { "" } },
    };
    Kest::Array<String> out;
    for (const auto& c : cases) {
        out.Add(String("left over"));
        Kest::SplitString(c.text, c.delimiters, out, c.skipEmpty);
        std::vector<std::string> parts;
        for (const String& part : out)
            parts.push_back(Text(part));
        EXPECT_EQ(parts, c.parts) << c.text << " skip " << c.skipEmpty;
    }
}

TEST(Strings, HashIsDjb2OverSignedBytes)
{
    EXPECT_EQ(Kest::HashText(""), 5381u);
    EXPECT_EQ(Kest::HashText("a"), 177670u);
    EXPECT_EQ(Kest::HashText("ForesterShop"), 0x46FB8069u);
    // Bytes above 0x7F count as negative values.
    EXPECT_EQ(Kest::HashText("\xD0\x96"), 5858219u);
    EXPECT_EQ(Kest::HashText(String("\xD0\x96")), 5858219u);
    EXPECT_EQ(std::hash<String>()(String("ForesterShop")), 0x46FB8069u);
}

TEST(Strings, MapKeysEndAtTheFirstZeroCharacter)
{
    const String first("ab\0cd", 5);
    const String second("ab\0xy", 5);
    const String shorter("ab\0c", 4);
    EXPECT_EQ(std::hash<String>()(first), std::hash<String>()(second));
    EXPECT_TRUE(Kest::StringKeyEqual(first, second));
    EXPECT_FALSE(Kest::StringKeyEqual(first, shorter));
    EXPECT_NE(first, second); // plain equality still sees every character

    std::unordered_map<String, int> map;
    map[first] = 1;
    map[second] = 2;
    map[shorter] = 3;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map[first], 2);
}

TEST(Strings, CharacterClassesCaseAndComparison)
{
    EXPECT_TRUE(Kest::IsSpace(' '));
    EXPECT_TRUE(Kest::IsSpace('\v'));
    EXPECT_FALSE(Kest::IsSpace('\xA0'));
    const char16_t wideSpaces[] = { u'\t', u'\r', u' ', 0x00A0, 0x1680, 0x2000, 0x200A, 0x200B, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000 };
    for (char16_t c : wideSpaces)
        EXPECT_TRUE(Kest::IsSpaceW(c)) << std::hex << int(c);
    const char16_t notSpaces[] = { u'a', 0x0085, 0x00AD, 0xFEFF, 0xFFA0, 0x200C };
    for (char16_t c : notSpaces)
        EXPECT_FALSE(Kest::IsSpaceW(c)) << std::hex << int(c);

    EXPECT_EQ(Kest::ToLower('Q'), 'q');
    EXPECT_EQ(Kest::ToUpper('q'), 'Q');
    EXPECT_EQ(Kest::ToLower('\xC4'), '\xC4');
    EXPECT_EQ(Kest::ToLowerW(u'Z'), u'z');
    EXPECT_EQ(Kest::ToLowerW(u'\u0416'), u'\u0416'); // only ASCII letters change case
    EXPECT_EQ(Kest::ToUpperW(u'\u00E9'), u'\u00E9');

    EXPECT_EQ(Kest::StrCmp("abc", "abd"), -1);
    EXPECT_EQ(Kest::StrCmp("abc", "abc"), 0);
    EXPECT_EQ(Kest::StrCmp("\xC0", "a"), 1); // unsigned order
    EXPECT_EQ(Kest::StrCmp("ab", "abc"), -1);
    EXPECT_EQ(Kest::WStrCmp(u"\uFFFF", u"a"), 1);
    EXPECT_EQ(Kest::StrICmp("Data/File.PNG", "data/file.png"), 0);
    EXPECT_LT(Kest::StrICmp("apple", "Banana"), 0);
    EXPECT_GT(Kest::WStrICmp(u"Zeta", u"alpha"), 0);
    EXPECT_NE(Kest::WStrICmp(u"\u0416", u"\u0436"), 0);
    EXPECT_EQ(Kest::SafeStrLen(nullptr), 0);
    EXPECT_EQ(Kest::SafeWcsLen(u"abc"), 3);

    EXPECT_EQ(Text(Kest::StringToLower(String("MiXeD 1"))), "mixed 1");
    EXPECT_TRUE(String("abc").EndsWith("bc"));
    EXPECT_FALSE(String("abc").EndsWith("abcd"));
    EXPECT_TRUE(String().EndsWith(""));
    EXPECT_TRUE(String("abc").StartsWith("ab"));
}

TEST(Strings, AppendingInALoopGrowsByPagesPastFourKilobytes)
{
    String s;
    int32_t lastCapacity = 0;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 13000; ++i) {
        s.Append(static_cast<char>('a' + i % 26));
        if (s.capacity() != lastCapacity)
            capacities.push_back(lastCapacity = s.capacity());
    }
    const std::vector<int32_t> expected = { 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 12287, 16383 };
    EXPECT_EQ(capacities, expected);
    EXPECT_EQ(s[12999], static_cast<char>('a' + 12999 % 26));
}

TEST(StringsDeathTest, ExhaustedMemoryEndsTheProcess)
{
    EXPECT_DEATH(Kest::CheckedMalloc(SIZE_MAX / 2), "");
    EXPECT_DEATH(Kest::CheckedRealloc(nullptr, SIZE_MAX / 2), "");
}
