#include "engine/text/Encoding.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using Kest::String;
using Kest::WString;
using Kest::Testing::TempDir;

namespace {

std::string Bytes(const String& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }
std::u16string Units(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

// UTF-16LE file contents as units.
std::u16string FromUtf16LE(const std::string& bytes)
{
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return units;
}

// A text mixing ASCII, Latin, Cyrillic, CJK and characters beyond U+FFFF.
const char* const MixedUtf8 =
    "Island \xC3\xA9t\xC3\xA9 \xD0\x9E\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2 \xE4\xB8\xAD\xE6\x96\x87 "
    "\xE2\x82\xAC 5 \xF0\x9F\x98\x80 \xF0\x9F\x8F\x9D\xEF\xB8\x8F \xF4\x8F\xBF\xBF end";

std::string WriteBytesToFile(void (*write)(char16_t, FILE*), const std::u16string& units)
{
    FILE* file = std::tmpfile();
    for (char16_t u : units)
        write(u, file);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(read);
    return bytes;
}

}

TEST(Encoding, Utf8AndUtf16AgreeWithIconv)
{
    TempDir dir;
    dir.WriteFile("mixed.txt", MixedUtf8);
    ASSERT_EQ(Kest::Testing::RunCommand("iconv -f UTF-8 -t UTF-16LE '" + (dir / "mixed.txt") + "' > '" + (dir / "mixed.u16") + "'"), 0);
    const std::u16string expected = FromUtf16LE(TempDir::ReadFile(dir / "mixed.u16"));
    ASSERT_FALSE(expected.empty());

    // Characters above U+FFFF come out as surrogate pairs and go back as four bytes.
    EXPECT_EQ(Units(Kest::Utf8ToWide(MixedUtf8)), expected);
    EXPECT_EQ(Units(Kest::Utf8ToWideStrict(MixedUtf8)), expected);
    const WString wide(expected.data(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(Bytes(Kest::WideToUtf8(wide)), MixedUtf8);
    EXPECT_EQ(Bytes(Kest::WideToUtf8Strict(wide)), MixedUtf8);
}

TEST(Encoding, Utf8ToWideStopsAtTheFirstBadSequence)
{
    struct Case { std::string bytes; std::u16string units; };
    const Case cases[] = {
        { "a\xFF" "b", u"a" },
        { "\xE2\x82\xAC", u"\u20AC" },
        { "\xF0\x9F\x98\x80", u"\U0001F600" },
        { "\xEF\xBF\xBF" "a", u"" },           // U+FFFF is the readers' "invalid" value
        { "ab\xE2\x82", u"ab" },               // truncated
        { "ab\xC3(", u"ab" },                  // wrong continuation byte
        { "\xC0\xAF", u"/" },                  // overlong forms are not rejected
        { "x\xF4\x90\x80\x80", u"x" },         // beyond U+10FFFF
        { "", u"" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units(Kest::Utf8ToWide(c.bytes.data(), static_cast<int32_t>(c.bytes.size()))), c.units) << c.bytes;
    }
    // The strict form keeps a real U+FFFF.
    EXPECT_EQ(Units(Kest::Utf8ToWideStrict("\xEF\xBF\xBF" "a")), u"\uFFFF" u"a");
}

TEST(Encoding, WideToUtf8JoinsPairsAndKeepsLoneSurrogates)
{
    const char16_t pair[] = { 0xD83D, 0xDE00 };
    EXPECT_EQ(Bytes(Kest::WideToUtf8(pair, 2)), "\xF0\x9F\x98\x80");
    const char16_t loneHigh[] = { u'a', 0xD83D };
    EXPECT_EQ(Bytes(Kest::WideToUtf8(loneHigh, 2)), "a\xED\xA0\xBD");
    const char16_t loneLow[] = { 0xDE00, u'b' };
    EXPECT_EQ(Bytes(Kest::WideToUtf8(loneLow, 2)), "\xED\xB8\x80" "b");
    const char16_t reversed[] = { 0xDE00, 0xD83D };
    EXPECT_EQ(Bytes(Kest::WideToUtf8(reversed, 2)), "\xED\xB8\x80\xED\xA0\xBD");
    EXPECT_EQ(Bytes(Kest::WideToUtf8(u"\u00E9\u0416\u4E2D", 3)), "\xC3\xA9\xD0\x96\xE4\xB8\xAD");

    // The strict form stops at a broken pair and keeps the text before it.
    EXPECT_EQ(Bytes(Kest::WideToUtf8Strict(WString(loneHigh, 2))), "a");
    EXPECT_EQ(Bytes(Kest::WideToUtf8Strict(WString(loneLow, 2))), "\xED\xB8\x80" "b");
}

TEST(Encoding, ConvertUtf16ToUtf8ReportsErrors)
{
    char buffer[16];
    String error;
    const char16_t broken[] = { u'a', u'b', 0xD83D, u'c' };
    EXPECT_EQ(Kest::ConvertUtf16ToUtf8(broken, 4, buffer, sizeof(buffer), &error), 2);
    EXPECT_EQ(Bytes(error), "Failed decoding");
    EXPECT_EQ(std::string(buffer, 2), "ab");

    error.Clear();
    EXPECT_EQ(Kest::ConvertUtf16ToUtf8(u"a\u4E2D", 2, buffer, 3, &error), 1);
    EXPECT_EQ(Bytes(error), "Failed encoding code point to UTF-8.");

    error.Clear();
    EXPECT_EQ(Kest::ConvertUtf16ToUtf8(u"a\u4E2D", 2, buffer, 4, &error), 4);
    EXPECT_TRUE(error.empty());

    EXPECT_TRUE(Kest::Utf16ToUtf8String(nullptr, 3, &error).empty());
    EXPECT_EQ(Bytes(error), "Invalid parameters.");
    EXPECT_TRUE(Kest::Utf16ToUtf8String(u"x", -1, &error).empty());
    EXPECT_TRUE(Kest::Utf16ToUtf8String(u"x", -1).empty()); // no error text requested
}

TEST(Encoding, SingleCharacterReaders)
{
    struct Case {
        char16_t (*decode)(const uint8_t*, int32_t, int32_t&);
        std::string bytes;
        char16_t unit;
        int32_t consumed;
    };
    const Case cases[] = {
        { Kest::DecodeUtf8Char, "A", u'A', 1 },
        { Kest::DecodeUtf8Char, "\xD0\x96", 0x0416, 2 },
        { Kest::DecodeUtf8Char, "\xF0\x9F\x98\x80", 0xF600, 4 }, // one unit per call: the low 16 bits
        { Kest::DecodeUtf8Char, "\xD0", 0xFFFF, 0 },
        { Kest::DecodeUtf8Char, "\x80", 0xFFFF, 0 },
        { Kest::DecodeUtf8Char, "\xF8\x80\x80\x80\x80", 0xFFFF, 0 },
        { Kest::DecodeUtf16LEChar, std::string("\x16\x04", 2), 0x0416, 2 },
        { Kest::DecodeUtf16LEChar, std::string("\x3D\xD8\x00\xDE", 4), 0xF600, 4 },
        { Kest::DecodeUtf16LEChar, std::string("\x00\xDE", 2), 0xFFFF, 0 },
        { Kest::DecodeUtf16LEChar, "\x3D\xD8", 0xFFFF, 0 },
        { Kest::DecodeUtf16LEChar, "\x41", 0xFFFF, 0 },
        { Kest::DecodeUtf16BEChar, std::string("\x04\x16", 2), 0x0416, 2 },
        { Kest::DecodeUtf16BEChar, std::string("\xD8\x3D\xDE\x00", 4), 0xFFFF, 0 },
        { Kest::DecodeUtf16BEChar, std::string("\xDE\x00", 2), 0xDE00, 2 },
        { Kest::DecodeCp1251Char, "\xC6", 0x0416, 1 },
        { Kest::DecodeCp1251Char, "\x98", 0x0000, 1 },
        { Kest::DecodeCp1251Char, "z", u'z', 1 },
        { Kest::DecodeCp1251Char, "", 0xFFFF, 0 },
    };
    int row = 0;
    for (const auto& c : cases) {
        int32_t consumed = -1;
        char16_t unit = c.decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int32_t>(c.bytes.size()), consumed);
        EXPECT_EQ(unit, c.unit) << "row " << row;
        EXPECT_EQ(consumed, c.consumed) << "row " << row;
        ++row;
    }
}

TEST(Encoding, SingleCharacterWriters)
{
    EXPECT_EQ(WriteBytesToFile(Kest::WriteCp1251Char, u"\u0416\u20AC\u00A0\u4E2Da"), std::string("\xC6\x88\xA0\x00" "a", 5));
    EXPECT_EQ(WriteBytesToFile(Kest::WriteUtf8Char, u"a\u00E9\u4E2D"), "a\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(WriteBytesToFile(Kest::WriteUtf16LEChar, u"a\u0416"), std::string("a\x00\x16\x04", 4));
    EXPECT_EQ(WriteBytesToFile(Kest::WriteUtf16BEChar, u"a\u0416"), std::string("\x00" "a\x04\x16", 4));
}

TEST(Encoding, Windows1251AgreesWithIconv)
{
    std::string all;
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x98 && b != 0x7F) // 0x98 is undefined in the code page
            all.push_back(static_cast<char>(b));
    TempDir dir;
    dir.WriteFile("cp1251.txt", all);
    ASSERT_EQ(Kest::Testing::RunCommand("iconv -f CP1251 -t UTF-8 '" + (dir / "cp1251.txt") + "' > '" + (dir / "utf8.txt") + "'"), 0);
    const std::string utf8 = TempDir::ReadFile(dir / "utf8.txt");
    ASSERT_FALSE(utf8.empty());

    const WString wide = Kest::Cp1251ToWide(all.data(), static_cast<int32_t>(all.size()));
    EXPECT_EQ(Bytes(Kest::WideToUtf8(wide)), utf8);
    // And back: every unit of the code page finds its byte.
    EXPECT_EQ(Bytes(Kest::WideToCp1251(Kest::Utf8ToWide(utf8.data(), static_cast<int32_t>(utf8.size())))), all);

    EXPECT_EQ(Kest::Cp1251HighByteToUnit(0x98), 0);
    EXPECT_EQ(Kest::UnitToCp1251Byte(0x4E2D), 0);
    EXPECT_EQ(Kest::UnitToCp1251Byte(u'q'), 'q');
}

TEST(Encoding, WidenAndNarrowWithoutDecoding)
{
    EXPECT_EQ(Units(Kest::WidenAscii("a\xE9", 2)), std::u16string(u"a\uFFE9"));
    EXPECT_EQ(Bytes(Kest::NarrowAscii(u"a\u0416\uFFE9", 3)), "a\x16\xE9");
    EXPECT_TRUE(Kest::NarrowAscii(u"abc", 0).empty());
    EXPECT_TRUE(Kest::WidenAscii("", 0).empty());
}

TEST(Encoding, Base64AgreesWithTheBase64Tool)
{
    // Lengths around every padding case, and bytes over the whole range.
    TempDir dir;
    for (int length : { 1, 2, 3, 4, 5, 57, 58, 59, 300 }) {
        std::string bytes;
        for (int i = 0; i < length; ++i)
            bytes.push_back(static_cast<char>((i * 151 + length * 7) & 0xFF));
        const std::string name = "in" + std::to_string(length);
        dir.WriteFile(name, bytes);
        ASSERT_EQ(Kest::Testing::RunCommand("base64 -w0 '" + (dir / name) + "' > '" + (dir / (name + ".b64")) + "'"), 0);
        EXPECT_EQ(Bytes(Kest::Base64Encode(bytes.data(), length)), TempDir::ReadFile(dir / (name + ".b64"))) << length;
    }
    EXPECT_EQ(Bytes(Kest::Base64Encode("abc", 3)), "YWJj");
    EXPECT_EQ(Bytes(Kest::Base64Encode("ab", 2)), "YWI=");
    EXPECT_EQ(Bytes(Kest::Base64Encode("a", 1)), "YQ==");
    EXPECT_TRUE(Kest::Base64Encode("a", 0).empty());
}

TEST(Encoding, HexEncodeWritesLowercaseHighNibbleFirst)
{
    const uint8_t bytes[] = { 0x00, 0xAB, 0x10, 0xFF };
    EXPECT_EQ(Bytes(Kest::HexEncode(bytes, 2)), "00ab");
    EXPECT_EQ(Bytes(Kest::HexEncode(bytes, 4)), "00ab10ff");
    EXPECT_TRUE(Kest::HexEncode(bytes, 0).empty());
    EXPECT_TRUE(Kest::HexEncode(bytes, -1).empty());
}
