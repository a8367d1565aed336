#include "engine/text/Md5.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::TempDir;

namespace {

// The digest md5sum prints for the bytes, written to a file first.
std::string Md5sumOf(const TempDir& dir, const std::string& bytes)
{
    std::string input = dir.WriteFile("input.bin", bytes);
    std::string output = dir / "digest.txt";
    EXPECT_EQ(Kest::Testing::RunCommand("md5sum '" + input + "' > '" + output + "'"), 0);
    return TempDir::ReadFile(output).substr(0, 32);
}

std::string Hex(const std::string& bytes)
{
    StringT<char> digest = Md5Hex(StringViewT<char>(bytes.data(), static_cast<int32_t>(bytes.size())));
    return std::string(digest.data(), static_cast<size_t>(digest.size()));
}

// Bytes 0..255 repeated, so zero bytes and high bytes both occur.
std::string Pattern(size_t length)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

}

TEST(Md5, MatchesTheReferenceVectors)
{
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" }, // not an empty text
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5, AgreesWithMd5sumAroundBlockBoundaries)
{
    TempDir dir;
    // 55 fits the length in the last block, 56 needs a second final block.
    for (size_t length : { 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 65537 }) {
        std::string bytes = Pattern(length);
        EXPECT_EQ(Hex(bytes), Md5sumOf(dir, bytes)) << length << " bytes";
    }
}

TEST(Md5, AgreesWithMd5sumOnTextWithZeroBytesAndUtf8)
{
    TempDir dir;
    const std::string inputs[] = {
        std::string("a\0b\0", 4),
        "Insel \xC3\xBC" "ber alles \xE2\x9C\x93",
        std::string(3, '\0'),
        "device-id:UnknownComputer\n",
    };
    for (const auto& bytes : inputs)
        EXPECT_EQ(Hex(bytes), Md5sumOf(dir, bytes));
}

TEST(Md5, PiecesGiveTheSameDigestAsOneCall)
{
    std::string bytes = Pattern(5000);
    uint8_t whole[Md5::DigestSize];
    Md5 once;
    once.Update(bytes.data(), bytes.size());
    once.Finish(whole);

    for (size_t piece : { 1, 3, 63, 64, 65, 1024 }) {
        Md5 context;
        for (size_t at = 0; at < bytes.size(); at += piece)
            context.Update(bytes.data() + at, std::min(piece, bytes.size() - at));
        uint8_t digest[Md5::DigestSize];
        context.Finish(digest);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(digest), 16), std::string(reinterpret_cast<char*>(whole), 16))
            << "pieces of " << piece;
    }
}

TEST(Md5, ResetStartsAnotherDigest)
{
    Md5 context;
    uint8_t digest[Md5::DigestSize];
    context.Update("junk", 4);
    context.Finish(digest);
    context.Reset();
    context.Update("abc", 3);
    context.Finish(digest);
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}
