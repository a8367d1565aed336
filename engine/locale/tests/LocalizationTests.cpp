#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonBinaryWriter.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Encoding.h"
#include "engine/locale/Localization.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using Kest::Localization;
using Kest::String;
using Kest::WString;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

std::u16string Text(const WString& s) { return std::u16string(s.data(), static_cast<size_t>(s.size())); }

int CountLines(const LogRecorder& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log.Lines())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The table is process-wide: every test starts and ends with it empty.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Localization::Clear(); }
    void TearDown() override { Localization::Clear(); }

    // A language document as the game's tools write it: UTF-8 JSON from
    // Python, with escapes in the member texts.
    std::string WriteLanguageDocument(const TempDir& dir)
    {
        dir.WriteFile("make.py", R"PY(
import json, sys
bs = chr(92)
doc = {
    "Greeting.Hello": "Hello",
    "Text.Backslash": "a" + bs + bs + "b",
    "Text.NewLine": "one" + bs + "ntwo",
    "Text.Tab": bs + "t",
    "Text.Return": bs + "r",
    "Text.EscapedNewLine": bs + bs + "n",
    "Text.BackslashThenNewLine": bs + bs + bs + "n",
    "Text.Unknown": bs + "x",
    "Text.Umlaut": "Gr\u00f6\u00dfe \u20ac",
    "Number.Int": 42,
    "Number.Big": 5000000000,
    "Number.Float": 1.5,
    "Flag.True": True,
    "Value.Null": None,
    "Value.Array": [1, 2],
    "Value.Object": {"a": 1},
    "Dup.Id": "from the document",
}
with open(sys.argv[1], "w", encoding="utf-8") as out:
    json.dump(doc, out, ensure_ascii=False)
)PY");
        const std::string path = dir / "englishExtra.json";
        EXPECT_EQ(RunCommand("python3 '" + (dir / "make.py") + "' '" + path + "'"), 0);
        return path;
    }

    static void LoadFile(const std::string& path)
    {
        std::unique_ptr<Kest::File> file = Kest::File::OpenRead(String(path.c_str()));
        ASSERT_TRUE(file);
        Localization::Load(file.get());
    }

    static void ExpectLoadedDocument()
    {
        struct Case { const char* identifier; std::u16string expected; };
        const Case cases[] = {
            { "Greeting.Hello", u"Hello" },
            { "Text.Backslash", u"a\\b" },
            { "Text.NewLine", u"one\ntwo" },
            { "Text.Tab", u"\t" },
            { "Text.Return", u"\r" },
            { "Text.EscapedNewLine", u"\n" },              // the backslash pass runs first
            { "Text.BackslashThenNewLine", u"\\\n" },
            { "Text.Unknown", u"\\x" },
            { "Text.Umlaut", u"Gr\u00f6\u00dfe \u20ac" },
            { "Number.Int", u"42" },
            { "Number.Big", u"5000000000" },
            { "Number.Float", u"1.500000" },
            { "Flag.True", u"true" },
            { "Value.Null", u"" },
            { "Value.Array", u"" },                         // stored, as an empty text
            { "Value.Object", u"" },
        };
        LogRecorder log;
        for (const Case& c : cases)
            EXPECT_EQ(Text(Kest::Localize(c.identifier)), c.expected) << c.identifier;
        EXPECT_FALSE(log.Contains("unknown localized string identifier")) << "every member is in the table";
    }
};

}

TEST_F(LocalizationTest, UnknownIdentifierWarnsOnceUntilCleared)
{
    LogRecorder log;
    const WString& first = Kest::Localize("Missing.Id");
    const WString& second = Kest::Localize("Missing.Id");
    EXPECT_EQ(Text(first), u"Missing.Id");
    EXPECT_EQ(&first, &second);   // the fallback became the entry
    EXPECT_EQ(CountLines(log, "[Localization]: warning: 'Missing.Id': unknown localized string identifier.\n"), 1);

    // The first lookup's fallback stays, whatever later callers pass.
    EXPECT_EQ(Text(Kest::LocalizeWithFallback(u"Format.Id", u"%i days")), u"%i days");
    EXPECT_EQ(Text(Kest::LocalizeWithFallback(u"Format.Id", u"other")), u"%i days");

    Localization::Clear();
    EXPECT_EQ(Localization::GetCount(), 0);
    Kest::Localize("Missing.Id");
    EXPECT_EQ(CountLines(log, "'Missing.Id': unknown localized string identifier."), 2);
}

TEST_F(LocalizationTest, AddKeepsTheFirstTextAndWarnsOnDuplicates)
{
    LogRecorder log;
    WString text(u"first");
    const WString& stored = Localization::Add("Shop.Title", text);
    EXPECT_EQ(Text(stored), u"first");
    EXPECT_TRUE(text.empty()) << "an inserted text is moved into the table";

    WString again(u"second");
    const WString& kept = Localization::Add("Shop.Title", again);
    EXPECT_EQ(&kept, &stored);
    EXPECT_EQ(Text(kept), u"first");
    EXPECT_EQ(Text(again), u"second") << "a refused text stays with the caller";
    EXPECT_TRUE(log.Contains("[Localization]: warning: Duplicate localization string 'Shop.Title'.\n"));

    const WString copied(u"copied");
    Localization::AddString("Shop.Other", copied);
    EXPECT_EQ(Text(copied), u"copied");
    EXPECT_EQ(Text(Kest::LocalizeString("Shop.Other")), u"copied");
}

TEST_F(LocalizationTest, IdentifiersWithTheSameHashStayDistinct)
{
    // 'A' * 33 + 'b' == 'B' * 33 + 'A'.
    ASSERT_EQ(Kest::HashText("Ab"), Kest::HashText("BA"));
    LogRecorder log;
    Localization::AddString("Ab", u"first text");
    Localization::AddString("BA", u"second text");
    EXPECT_EQ(Text(Kest::Localize("Ab")), u"first text");
    EXPECT_EQ(Text(Kest::Localize("BA")), u"second text");
    EXPECT_EQ(Localization::GetCount(), 2);
    EXPECT_FALSE(log.Contains("Duplicate"));
}

TEST_F(LocalizationTest, LoadsATextDocument)
{
    TempDir dir;
    const std::string path = WriteLanguageDocument(dir);
    LogRecorder log;
    LoadFile(path);
    EXPECT_EQ(Localization::GetCount(), 17);
    EXPECT_TRUE(log.Contains("[Localization]: Loaded 17 localized strings.\n"));
    ExpectLoadedDocument();
}

TEST_F(LocalizationTest, LoadsTheBinaryFormOfTheDocument)
{
    TempDir dir;
    const std::string textPath = WriteLanguageDocument(dir);
    std::unique_ptr<Kest::JsonObject> tree = Kest::JsonReader::ReadFile(textPath.c_str());
    ASSERT_TRUE(tree);
    const std::string binaryPath = dir / "englishExtra.bjson";
    ASSERT_TRUE(Kest::JsonBinaryWriter::WriteFile(tree.get(), binaryPath.c_str()));
    const std::string bytes = TempDir::ReadFile(binaryPath);
    ASSERT_FALSE(bytes.empty());
    ASSERT_GE(bytes[0], 0x20);
    ASSERT_LE(bytes[0], 0x27);

    LoadFile(binaryPath);
    EXPECT_EQ(Localization::GetCount(), 17);
    ExpectLoadedDocument();
}

TEST_F(LocalizationTest, LoadKeepsEarlierTextsAndCountsTheWholeTable)
{
    Localization::AddString("Dup.Id", u"from the server");
    Localization::AddString("Server.Only", u"kept");
    TempDir dir;
    const std::string path = WriteLanguageDocument(dir);
    LogRecorder log;
    LoadFile(path);
    EXPECT_EQ(Text(Kest::Localize("Dup.Id")), u"from the server");
    EXPECT_TRUE(log.Contains("[Localization]: warning: Duplicate localization string 'Dup.Id'.\n"));
    // 17 members, one of them already present, plus the other server text.
    EXPECT_TRUE(log.Contains("[Localization]: Loaded 18 localized strings.\n"));
}

TEST_F(LocalizationTest, UnreadableInputLeavesTheTableAloneSilently)
{
    Localization::AddString("Kept", u"kept");
    TempDir dir;
    const std::string writeOnly = dir / "out.json";
    std::unique_ptr<Kest::File> file = Kest::File::OpenWrite(String(writeOnly.c_str()));
    ASSERT_TRUE(file);

    const char* notAnObject = "[ \"a\", \"b\" ]";
    Kest::MemoryStream arrayRoot(notAnObject, static_cast<int32_t>(std::strlen(notAnObject)));
    Kest::MemoryStream empty;   // write-only

    LogRecorder log;
    Localization::Load(file.get());
    Localization::Load(&arrayRoot);
    Localization::Load(&empty);
    Localization::Load(nullptr);
    EXPECT_EQ(Localization::GetCount(), 1);
    EXPECT_EQ(CountLines(log, "[Localization]"), 0);
}

TEST_F(LocalizationTest, FrontEndsBuildTheirKeysAndFallbacks)
{
    LogRecorder log;
    // A null identifier is the empty one (key 5381).
    EXPECT_EQ(Kest::HashText(""), 5381u);
    Localization::AddString("", u"empty identifier");
    EXPECT_EQ(Text(Kest::Localize(nullptr)), u"empty identifier");
    EXPECT_EQ(Text(Kest::Localize("")), u"empty identifier");

    // Narrow fallbacks are widened byte by byte, without UTF-8 decoding.
    EXPECT_EQ(Kest::Localize("Caf\xC3\xA9").size(), 5);

    // Wide identifiers use their UTF-8 form as the key ...
    Localization::AddString("Men\xC3\xBC.Titel", u"Hauptmen\u00fc");
    EXPECT_EQ(Text(Kest::LocalizeWString(u"Men\u00fc.Titel")), u"Hauptmen\u00fc");
    // ... and come back unchanged when unknown.
    EXPECT_EQ(Text(Kest::LocalizeWString(u"Gr\u00f6\u00dfe.Unbekannt")), u"Gr\u00f6\u00dfe.Unbekannt");
    EXPECT_TRUE(log.Contains("'Gr\xC3\xB6\xC3\x9F" "e.Unbekannt': unknown localized string identifier."));
}

TEST_F(LocalizationTest, LocalizedFormatsAreUsedOnlyWhenTheyTakeTheArguments)
{
    struct Case { const char16_t* format; const char* arguments; bool accepted; };
    const Case cases[] = {
        { u"%id %ih", "ii", true },
        { u"%d Tage, %02i Std.", "ii", true },
        { u"%i days", "ii", true },               // leaving out the hours is allowed
        { u"no numbers, 100%%", "ii", true },
        { u"%s days", "ii", false },              // would read an int as a pointer
        { u"%id %ih %im", "ii", false },          // one more than passed
        { u"%lld", "i", false },                  // reads 64 bits
        { u"%I64d", "i", false },
        { u"%f", "i", false },
        { u"%-5d", "i", false },                  // the formatter stops at "-"
        { u"%", "i", false },
        { u"%i%", "i", false },
        { u"%s: %i", "si", true },
        { u"%hs", "s", false },
        { u"%.1f", "f", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kest::FormatTakesArguments(c.format, c.arguments), c.accepted) << Kest::WideToUtf8(WString(c.format)).c_str();

    Localization::AddString("TimeFormat.Bad", u"%s d");
    Localization::AddString("TimeFormat.Good", u"%i Tage");
    LogRecorder log;
    EXPECT_EQ(Text(Kest::LocalizeFormat(u"TimeFormat.Bad", u"%id", "i")), u"%id");
    EXPECT_EQ(Text(Kest::LocalizeFormat(u"TimeFormat.Bad", u"%id", "i")), u"%id");
    EXPECT_EQ(CountLines(log, "[Localization]: warning: 'TimeFormat.Bad': localized format does not fit its arguments"), 1);
    EXPECT_EQ(Text(Kest::LocalizeFormat(u"TimeFormat.Good", u"%id", "i")), u"%i Tage");
    EXPECT_EQ(Text(Kest::LocalizeFormat(u"TimeFormat.Missing", u"%id", "i")), u"%id");
}

TEST_F(LocalizationTest, ConcurrentMissesAgreeOnOneText)
{
    LogRecorder log;
    std::vector<const WString*> results(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] {
            for (int n = 0; n < 200; ++n)
                results[i] = &Kest::Localize(("Race." + std::to_string(n)).c_str());
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Localization::GetCount(), 200);
    for (const WString* result : results)
        EXPECT_EQ(result, results[0]);
    EXPECT_EQ(Text(*results[0]), u"Race.199");
}

TEST(Languages, TableHoldsTheFourteenLanguages)
{
    ASSERT_EQ(Kest::LanguageCount, 14);
    EXPECT_STREQ(Kest::Languages[0].name, "english");
    EXPECT_STREQ(Kest::Languages[0].code, "en");
    EXPECT_STREQ(Kest::Languages[9].name, "portuguese");
    EXPECT_STREQ(Kest::Languages[9].code, "pt");
    EXPECT_STREQ(Kest::Languages[13].name, "turkish");
    EXPECT_STREQ(Kest::Languages[13].code, "tr");
}

TEST(Languages, NamesGiveTheirCodes)
{
    struct Case { const char* language; const char* code; };
    const Case cases[] = {
        { "english", "en" }, { "danish", "da" }, { "chinese", "zh" }, { "swedish", "sv" },
        { "English", "" },   // exact and case-sensitive
        { "", "" },
        { "klingon", "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Kest::LanguageToCode(c.language).c_str(), c.code) << c.language;
}

TEST(Languages, LocaleNamesGiveALanguage)
{
    struct Case { const char* locale; const char* language; };
    const Case cases[] = {
        { "pt-PT", "english" },
        { "pt-BR", "portuguese" },
        { "pt-pt", "portuguese" },   // the exception is exact
        { "EN-us", "english" },
        { "DE", "german" },
        { "de-AT", "german" },
        { "ja-JP", "japanese" },
        { "ko", "korean" },
        { "nl-BE", "dutch" },
        { "zh-Hans-CN", "chinese" },
        { "tr-TR", "turkish" },
        { "fi-FI", "english" },
        { "d", "english" },
        { "", "english" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Kest::LanguageFromLocale(c.locale).c_str(), c.language) << c.locale;
}
