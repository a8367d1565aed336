#include "engine/locale/Localization.h"
#include "engine/locale/NumberFormat.h"
#include "engine/text/NumberText.h"
#include "engine/time/Stats.h"
#include "engine/locale/CurrencyTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

using Kest::WString;
using Kest::Stats::Registry;
using Kest::Stats::Unit;
using Kest::Stats::Value;

namespace {

std::u16string Text(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

struct Case {
    int64_t value;
    std::u16string expected;
};

void SetGroupSeparator(const char16_t* separator)
{
    Kest::Localization::Clear();
    Kest::Localization::AddString("Locale.CurrencyGroupSeparator", separator);
    Kest::CurrencyTexts::Load();
}

}

TEST(NumberFormat, BigNumbersAreBlankGrouped)
{
    const Case cases[] = {
        { 0, u"0" },
        { 999, u"999" },
        { 1000, u"1 000" },
        { 1005, u"1 005" },
        { 999999, u"999 999" },
        { 1000000, u"1 000 000" },
        { 99999998, u"99 999 998" },
        { -5, u"0" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(Kest::FormatBigNumber(c.value, true)), c.expected) << c.value;
        EXPECT_EQ(Text(Kest::FormatBigNumber(c.value, false)), c.expected) << c.value;
    }

    const Case uncapped[] = {
        { 99999999, u"99 999 999" },
        { 1234567890, u"1 234 567 890" },
        { 100000000, u"100 000 000" },
        { INT64_MAX, u"9 223 372 036 854 775 807" },
    };
    for (const Case& c : uncapped) {
        EXPECT_EQ(Text(Kest::FormatBigNumber(c.value, false)), c.expected) << c.value;
        EXPECT_EQ(Text(Kest::FormatBigNumber(c.value, true)), u"99 999 999+") << c.value;
    }
}

TEST(NumberFormat, GroupedNumbersUseTheLocalizedSeparator)
{
    SetGroupSeparator(u" ");
    const Case blank[] = {
        { 0, u"0" },
        { 999, u"999" },
        { -999, u"-999" },
        { 1000, u"1 000" },
        { -1234567, u"-1 234 567" },
        { 1000000000, u"1 000 000 000" },
        { 12345678901234, u"12345 678 901 234" },   // above 10^9 the top group is not split
        { INT64_MIN, u"-9223372036 854 775 808" },
    };
    for (const Case& c : blank)
        EXPECT_EQ(Text(Kest::FormatNumberGrouped(c.value)), c.expected) << c.value;

    SetGroupSeparator(u"");
    EXPECT_EQ(Text(Kest::FormatNumberGrouped(1234567)), u"1234567");
    SetGroupSeparator(u".");
    EXPECT_EQ(Text(Kest::FormatNumberGrouped(-1002003)), u"-1.002.003");
    SetGroupSeparator(u"%s");   // shown as text, never read as a conversion
    EXPECT_EQ(Text(Kest::FormatNumberGrouped(1000)), u"1%s000");
    Kest::Localization::Clear();
    Kest::CurrencyTexts::Load();
}

TEST(NumberFormat, TenthsWithSuffix)
{
    EXPECT_EQ(Text(Kest::FormatTenthsWithSuffix(15, u"k")), u"1.5k");
    EXPECT_EQ(Text(Kest::FormatTenthsWithSuffix(0, u"")), u"0.0");
    EXPECT_EQ(Text(Kest::FormatTenthsWithSuffix(UINT64_MAX, u"M")), u"1844674407370955161.5M");
}

TEST(NumberFormat, AbbreviationsRoundUpOrDown)
{
    const Case up[] = {
        { 999, u"999" },
        { 1000, u"1.0k" },
        { 1234, u"1.3k" },
        { 999999, u"1000.0k" },
        { 1000000, u"1.0M" },
        { 2500000, u"2.5M" },
        { 2500001, u"2.6M" },
        { -5000, u"-5000" },
    };
    for (const Case& c : up)
        EXPECT_EQ(Text(Kest::AbbreviateNumberUp(c.value)), c.expected) << c.value;

    const Case down[] = {
        { 9999, u"9999" },
        { 10000, u"10.0k" },
        { 12345, u"12.3k" },
        { 999999, u"999.9k" },
        { 1000000, u"1.0M" },
        { 2599999, u"2.5M" },
        { -20000, u"-20000" },
    };
    for (const Case& c : down)
        EXPECT_EQ(Text(Kest::AbbreviateNumberDown(c.value)), c.expected) << c.value;
}

TEST(NumberFormat, OSName)
{
    EXPECT_STREQ(Kest::GetOSName().c_str(), "Windows 10");
}

TEST(Stats, TextsByUnit)
{
    struct StatCase { Unit unit; int64_t value; const char* text; };
    const StatCase cases[] = {
        { Unit::Milliseconds, 999, "999 ms" },
        { Unit::Milliseconds, 1500, "1.50 s" },
        { Unit::Milliseconds, 65000, "1m 5s " },
        { Unit::Milliseconds, -3, "-3 ms" },
        { Unit::Seconds, 42, "42 s" },
        { Unit::Seconds, (int64_t { 1 } << 32) + 7, "7 s" },   // "%i" shows the low 32 bits
        { Unit::Bytes, 1023, "1023 bytes" },
        { Unit::Bytes, 1024, "1.00 kB" },
        { Unit::Bytes, 1572864, "1.50 MB" },
        { Unit::Bytes, int64_t { 1 } << 30, "1.00 Gb" },
        { Unit::Bytes, -1, "-1 bytes" },
        { Unit::Kilobytes, 1023, "1023 kB" },
        { Unit::Kilobytes, 1536, "1.50 MB" },
        { Unit::Kilobytes, int64_t { 1 } << 20, "1.00 GB" },
        { Unit::Megabytes, 512, "512 MB" },
        { Unit::Megabytes, 2048, "2.00 GB" },
        { Unit::Count, 5000000000, "5000000000" },
    };
    for (const StatCase& c : cases) {
        Value value("Tests", "Text", c.unit);
        value.Set(c.value);
        EXPECT_STREQ(value.GetText().c_str(), c.text) << c.value;
    }
}

TEST(Stats, UnitNamesAndRawText)
{
    struct NameCase { Unit unit; const char* name; };
    const NameCase cases[] = {
        { Unit::Count, "" }, { Unit::Milliseconds, "ms" }, { Unit::Seconds, "s" },
        { Unit::Bytes, "B" }, { Unit::Kilobytes, "KB" }, { Unit::Megabytes, "MB" },
    };
    for (const NameCase& c : cases) {
        Value value("Tests", "Unit", c.unit);
        EXPECT_STREQ(value.GetUnitName().c_str(), c.name) << static_cast<int>(c.unit);
        EXPECT_STREQ(value.GetRawText().c_str(), "0");
    }
    Value value("Tests", "Raw", Unit::Bytes);
    value.Set(-42);
    EXPECT_STREQ(value.GetRawText().c_str(), "-42");
}

TEST(Stats, RegistryKeepsTheFirstOfAKeyAndResetsPerFrameValues)
{
    Registry& registry = Registry::Instance();
    EXPECT_EQ(registry.Find("Resources", "AudioClips count"), &Kest::Stats::AudioClipsCount);
    EXPECT_EQ(registry.Find("Resources", "AudioClips memory"), &Kest::Stats::AudioClipsMemory);
    EXPECT_EQ(registry.Find("ResMgr", "GC Refs Checked"), &Kest::Stats::GcRefsChecked);

    Value perFrame("Tests", "Draw calls", Unit::Count, true);
    Value kept("Tests", "Loaded", Unit::Count);
    perFrame.Set(12);
    kept.Set(7);
    registry.ResetPerFrame();
    EXPECT_EQ(perFrame.Get(), 0);
    EXPECT_EQ(kept.Get(), 7);

    {
        Value second("Tests", "Loaded", Unit::Count, true);
        EXPECT_EQ(registry.Find("Tests", "Loaded"), &kept);
        second.Set(3);
        registry.ResetPerFrame();
        EXPECT_EQ(second.Get(), 0) << "per-frame even though not registered";
    }
    // Destroying either value removes the entry under the key.
    EXPECT_EQ(registry.Find("Tests", "Loaded"), nullptr);
}

TEST(Stats, ValuesComeAndGoWhileFramesAreReset)
{
    Registry& registry = Registry::Instance();
    std::thread resetter([&registry] {
        for (int i = 0; i < 2000; ++i)
            registry.ResetPerFrame();
    });
    for (int i = 0; i < 2000; ++i) {
        Value value("Tests", "Short-lived " + Kest::IntToString(i % 4), Unit::Count, true);
        value.Add(1);
    }
    resetter.join();
    EXPECT_EQ(registry.Find("Tests", "Short-lived 0"), nullptr);
}
