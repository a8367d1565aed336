// Font requests by "family:style" name, with per-language family overrides.
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "engine/render/FontOverrideTable.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/MultilingualFontRegistry.h"
#include "testsupport/TempDir.h"

#include "testsupport/MountedFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;

namespace {

using Kest::Testing::MountedFolder;

std::unique_ptr<FontOverrideTable> LoadFixtureTable(bool* complete = nullptr)
{
    MountedFolder content((Kest::Testing::TestDataDir() / "fonts").string());
    auto table = std::make_unique<FontOverrideTable>();
    const bool loaded = table->Load("FontsOverride.json");
    if (complete)
        *complete = loaded;
    return table;
}

}

TEST(FontOverrideTable, ReadsLanguagesUntilTheFirstOneThatIsNoObject)
{
    bool complete = true;
    auto table = LoadFixtureTable(&complete);
    EXPECT_FALSE(complete) << "\"th\" is not an object";

    const FontOverrideTable::Entry* riffic = table->Find("ja", "Fonts/Riffic");
    ASSERT_NE(riffic, nullptr);
    EXPECT_EQ(riffic->font, "Fonts/NotoSansJP");
    EXPECT_FLOAT_EQ(riffic->scale, 0.9f);
    EXPECT_EQ(riffic->language, "ja");
    EXPECT_EQ(riffic->family, "Fonts/Riffic");
    // The second "ja" member replaces font and scale of the same family.
    ASSERT_NE(table->Find("ja", "Fonts/Body"), nullptr);
    EXPECT_EQ(table->Find("ja", "Fonts/Body")->font, "Fonts/MPlus");
    EXPECT_FLOAT_EQ(table->Find("ja", "Fonts/Body")->scale, 1.25f);
    // Numeric strings are numbers; an absent font is an empty name.
    EXPECT_FLOAT_EQ(table->Find("ko", "Fonts/Riffic")->scale, 1.1f);
    ASSERT_NE(table->Find("ko", "Fonts/Blank"), nullptr);
    EXPECT_EQ(table->Find("ko", "Fonts/Blank")->font, "");
    EXPECT_EQ(table->Find("zh", "Fonts/Riffic"), nullptr) << "after the stop";
    EXPECT_EQ(table->Find("fr", "Fonts/Riffic"), nullptr);
}

TEST(FontOverrideTable, AMissingOrBrokenFileLeavesTheTableEmpty)
{
    Kest::Testing::TempDir folder;
    folder.WriteFile("List.json", "[ { \"ja\": {} } ]");
    MountedFolder content(folder.Path().string());
    FontOverrideTable table;
    EXPECT_FALSE(table.Load("FontsOverride.json"));
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(table.Load("List.json"));
    EXPECT_TRUE(table.IsEmpty());
}

TEST(MultilingualFontRegistry, SplitsAtTheLastColonAndReplacesTheFamilyPerLanguage)
{
    MultilingualFontRegistry registry(LoadFixtureTable());
    std::string language;
    registry.SetLanguageSource([&language] { return StringT<char>(language.c_str()); });
    // Which family, style and size the registry asked for.
    std::string asked;
    registry.SetFontSource([&asked](const StringT<char>& family, const StringT<char>& style, int32_t size) {
        asked = std::string(family.c_str()) + "|" + style.c_str() + "|" + std::to_string(size);
        return std::shared_ptr<Font>();
    });

    struct Case {
        const char* language;
        const char* name;
        int size;
        const char* expected;
    };
    const Case cases[] = {
        { "ja", "Fonts/Riffic:Bold", 24, "Fonts/NotoSansJP|Bold|24" },
        { "en", "Fonts/Riffic:Bold", 24, "Fonts/Riffic|Bold|24" },
        { "ja", "Fonts/Riffic:Outline:Black", 0, "Fonts/Riffic:Outline|Black|0" }, // family keeps the first colon
        { "ko", "Fonts/Riffic:Bold", 12, "Fonts/NotoSansKR|Bold|12" },
        { "ko", "Fonts/Blank:Bold", 12, "|Bold|12" },       // overridden to an empty family
        { "en", "Bold", 12, "|Bold|12" },                   // no family, empty default
        { "en", ":Bold", 12, "|:Bold|12" },                 // a colon at the start does not split
        { "ja", "Bold", 12, "Fonts/Fallback|Bold|12" },     // the empty family mapped for ja
    };
    for (const Case& c : cases) {
        language = c.language;
        asked.clear();
        registry.GetFont(c.name, c.size);
        EXPECT_EQ(asked, c.expected) << c.language << " " << c.name;
    }

    // With a default family, names without one use it, and it is overridden too.
    registry.SetDefaultFamily("Fonts/Body");
    language = "en";
    registry.GetFont("Regular", 10);
    EXPECT_EQ(asked, "Fonts/Body|Regular|10");
    language = "ja";
    registry.GetFont("Regular", 10);
    EXPECT_EQ(asked, "Fonts/MPlus|Regular|10");

    // Families without a resource, and the empty family, give no font.
    EXPECT_EQ(MultilingualFontRegistry::GetFamilyFont("", "Bold", 10), nullptr);
    EXPECT_EQ(MultilingualFontRegistry::GetFamilyFont("Fonts/NoSuchFamily", "Bold", 10), nullptr);
}

TEST(MultilingualFontRegistry, IsTheInstalledRegistryUntilReplaced)
{
    EXPECT_STREQ(MultilingualFontRegistry::StaticMetainfo()->parent->name, "FontRegistry");
    auto first = std::make_unique<MultilingualFontRegistry>(std::make_unique<FontOverrideTable>());
    FontRegistry* installed = first.get();
    FontRegistry::SetInstance(std::move(first));
    EXPECT_EQ(FontRegistry::GetInstance(), installed);
    FontRegistry::SetInstance(std::make_unique<MultilingualFontRegistry>(nullptr));
    EXPECT_NE(FontRegistry::GetInstance(), installed);
    FontRegistry::SetInstance(nullptr);
    EXPECT_EQ(FontRegistry::GetInstance(), nullptr);
}
