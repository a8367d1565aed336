// The program never changes the C library's locale, and the engine's number
// texts and parsers rely on it: the C runtime they were written for read and
// wrote numbers with a point whatever the user's language. This guards both
// under a locale whose decimal separator is a comma.

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/json/JsonValue.h"
#include "engine/locale/NumberFormat.h"
#include "engine/locale/TimeTexts.h"
#include "engine/text/Encoding.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueParsing.h"
#include "engine/time/TimeSpan.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Kest;
using namespace Kest::Testing;

namespace {

const char* const ProbeOutput = "KEST_LOCALE_PROBE_OUTPUT";

// Floats as their bits, so that the table itself is written without the locale.
std::string Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

std::string Bits(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

std::string Narrow(const StringT<char>& text) { return std::string(text.data(), size_t(text.size())); }
std::string Narrow(const StringT<char16_t>& text) { return Narrow(WideToUtf8(text)); }

// One line per number text or parser of the engine.
std::string NumberTable()
{
    std::ostringstream out;
    out << "ToString " << Narrow(ToString(1.5f)) << " " << Narrow(ToString(-1234.5678f)) << "\n";
    out << "StringFormat " << Narrow(StringFormat("%f|%.2f|%g|%e|%5.1f|%.0f", 3.25, 2.5, 0.0001, 12345.678, -7.75, 2.5))
        << "\n";
    out << "StringFormatW " << Narrow(StringFormatW(u"%f|%.3g", 3.25, 2.5)) << "\n";
    char buffer[64];
    SNPrintf(buffer, sizeof buffer, "%.3f", 0.125);
    out << "SNPrintf " << buffer << "\n";
    out << "ParseFloat " << Bits(ParseFloat("1.5")) << " " << Bits(ParseFloat("1,5")) << " "
        << Bits(ParseFloatW(u"2.75")) << "\n";
    out << "ToFloatStrict " << Bits(ToFloatStrict("3.5")) << " " << Bits(ToFloatStrict("3,5")) << " "
        << Bits(ToFloatStrictW(u"-0.5")) << "\n";
    out << "WStrToF " << Bits(WStrToF(u"4.25", nullptr)) << " " << Bits(WStrToD(u"-0.125e2", nullptr)) << "\n";
    const PointF pair = ParseFloatPair("1.5 2.25");
    const PointF widePair = ParseFloatPairW(u"0.5 0.75");
    out << "ParseFloatPair " << Bits(pair.x) << " " << Bits(pair.y) << " " << Bits(widePair.x) << " "
        << Bits(widePair.y) << "\n";
    const FloatTriple triple = ParseFloatTriple("0.5 1.5 2.5");
    out << "ParseFloatTriple " << Bits(triple.x) << " " << Bits(triple.y) << " " << Bits(triple.z) << "\n";
    const RectF quad = ParseFloatQuad("1.5 2.5 3.5 4.5");
    out << "ParseFloatQuad " << Bits(quad.x) << " " << Bits(quad.y) << " " << Bits(quad.width) << " "
        << Bits(quad.height) << "\n";
    const Array<float> list = ParseFloatList("0.25,1.75,2.5");
    out << "ParseFloatList";
    for (int32_t i = 0; i < list.Count(); ++i)
        out << " " << Bits(list[i]);
    out << "\n";
    out << "ParseDurationSeconds " << Bits(ParseDurationSeconds("1.5m")) << " "
        << Bits(ParseDurationSecondsW(u"0.5h 1.5s")) << "\n";
    out << "TimeSpan " << TimeSpan::Parse("1.5h").GetMilliseconds() << " " << TimeSpan::Parse("2.5").GetMilliseconds()
        << "\n";
    out << "NumberFormat " << Narrow(FormatTenthsWithSuffix(15, u"k")) << " " << Narrow(FormatBigNumber(1234567, false))
        << " " << Narrow(AbbreviateNumberUp(1250000)) << " " << Narrow(AbbreviateNumberDown(1250000)) << "\n";

    const char json[] = "{\"a\": 1.5, \"b\": -2.25e1, \"c\": 0.1}";
    MemoryStream in(json, static_cast<int32_t>(std::strlen(json)));
    auto tree = JsonTextReader::ReadStream(&in);
    out << "JsonTextReader";
    if (auto* members = tree ? tree->AsObject() : nullptr) {
        for (const char* name : { "a", "b", "c" })
            out << " " << (members->Find(name) ? Bits(members->Find(name)->ToFloat()) : std::string("missing"));
    }
    out << "\n";
    if (tree) {
        MemoryStream written;
        JsonTextWriter::WriteStream(tree.get(), &written);
        const Array<uint8_t>& bytes = written.GetBuffer();
        out << "JsonTextWriter " << std::string(reinterpret_cast<const char*>(bytes.Data()), size_t(bytes.Count()))
            << "\n";
    }
    const Json::Value value = Json::Value::Parse("[1.5, 2.5e-1, -3.75]");
    out << "JsonValue " << Narrow(value.ToString(false)) << "\n";
    return out.str();
}

std::string Locale(int category)
{
    const char* name = std::setlocale(category, nullptr);
    return name ? name : "(none)";
}

}

// Run by the test below in a child process; does nothing on its own.
TEST(CLocale, Probe)
{
    const char* output = std::getenv(ProbeOutput);
    if (!output)
        GTEST_SKIP() << "runs as the child of NumberTextsIgnoreACommaDecimalLocale";
    std::ofstream file(output, std::ios::binary);
    file << "numeric " << Locale(LC_NUMERIC) << "\n";
    file << "all " << Locale(LC_ALL) << "\n";
    file << NumberTable();
}

TEST(CLocale, NumberTextsIgnoreACommaDecimalLocale)
{
    TempDir dir;
    const std::string locales = dir / "locales";
    std::filesystem::create_directories(locales);
    ASSERT_EQ(RunCommand("localedef -c -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1"), 0)
        << "localedef could not make de_DE.UTF-8 (is the locales package installed? scripts/setup)";

    const std::string environment = "LOCPATH='" + locales + "' LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ";
    // A program that takes its locale from this environment writes numbers with a comma...
    const std::string radix = dir / "radix.txt";
    ASSERT_EQ(RunCommand(environment + "locale decimal_point > '" + radix + "'"), 0);
    ASSERT_EQ(TempDir::ReadFile(radix), ",\n");

    // ...but ours, started in it, keeps the C locale, and every number reads
    // and writes as it does here.
    // A system library loaded with the program (p11-kit, through libcurl)
    // leaks a locale it makes at start-up when LOCPATH is set; the engine's
    // own leaks are seen in this process, which runs the same table.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string output = dir / "probe.txt";
    ASSERT_EQ(RunCommand(environment + "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + ProbeOutput
                         + "='" + output + "' '" + self + "' --gtest_filter=CLocale.Probe >/dev/null 2>&1"),
              0);
    const std::string probe = TempDir::ReadFile(output);
    ASSERT_FALSE(probe.empty());
    EXPECT_NE(probe.find("numeric C\nall C\n"), std::string::npos) << probe;
    EXPECT_EQ(Locale(LC_NUMERIC), "C");
    const std::string table = NumberTable();
    EXPECT_EQ(probe.substr(probe.find("ToString ")), table);
    // The table says something: points, not commas.
    EXPECT_NE(table.find("StringFormat 3.250000|2.50|0.0001|1.234568e+04| -7.8|2\n"), std::string::npos) << table;
}
