#include "game/level/LevelsDescription.h"

#include "engine/app/CommandLineOption.h"
#include "engine/app/GameAppBase.h"
#include "engine/io/ProtectedFileSettings.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/resources/RoadSettings.h"
#include "game/level/IslandType.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/MountedFolder.h"
#include "testsupport/TempDir.h"
#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::MountedFolder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

constexpr const char* kPassword = "LevelsPassw0rd";

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

std::unique_ptr<JsonObject> ParseJson(const std::string& text)
{
    return JsonReader::ReadMemory(text.data(), static_cast<int32_t>(text.size()));
}

const CommandLineOption kLaunchOptions[] = {
    { LevelsDescription::CustomLevelOption, "-customLevel", "string", "", "" },
    { LevelsDescription::CustomSettingNameOption, "-customSettingName", "string", "", "" },
};

// Registries as the start-up steps fill them, a fresh application with the
// launch options known, and empty tables.
class LevelsDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IslandType::ClearRegistry();
        m_home = IslandType::Register("home");
        m_first = IslandType::Register("1");
        m_snowy = IslandType::Register("snowy");
        m_event = IslandType::Register("event1");
        IslandType::Register("Unknown");
        RoadSettings::Instance().Clear();
        for (const char* setting : { "Forest", "Snow", "Atoll" })
            RoadSettings::Instance().AddSetting(setting);
        RoadSettings::Instance().SetDefaultName("Atoll");
        Testing::ProductCatalogue().Types({ "Gold", "Gem", "Wood", "Elixir" }).RegisterTypes();
        m_app.GetCommandLine().AddOptions(kLaunchOptions, 2);
        m_previousPassword = GetArchivePassword();
        SetArchivePassword(kPassword);
        Clear();
    }
    void TearDown() override
    {
        Clear();
        SetArchivePassword(m_previousPassword);
        RoadSettings::Instance().Clear();
        IslandType::ClearRegistry();
    }

    static void Clear()
    {
        LevelsDescription::GetIslandLevels().Clear();
        LevelsDescription::GetEventLevels().Clear();
        LevelsDescription::GetNpcLevels().Clear();
    }

    void SetLaunchLine(const char* text)
    {
        m_app.GetCommandLine().SetText(text);
        m_app.GetCommandLine().Parse();
    }

    const LevelDescription& ReadIsland(const std::string& json)
    {
        const std::unique_ptr<JsonObject> entry = ParseJson(json);
        LevelsDescription::ReadIsland(entry.get());
        return LevelsDescription::GetIslandLevels().Last();
    }
    const LevelDescription& ReadEvent(const std::string& json)
    {
        const std::unique_ptr<JsonObject> entry = ParseJson(json);
        LevelsDescription::ReadEvent(entry.get());
        return LevelsDescription::GetEventLevels().Last();
    }
    const LevelDescription& ReadNpc(const std::string& json)
    {
        const std::unique_ptr<JsonObject> entry = ParseJson(json);
        LevelsDescription::ReadNpc(entry.get());
        return LevelsDescription::GetNpcLevels().Last();
    }

    // The document name + ".pak", encrypted with the test password by the zip tool.
    void MakeProtected(const std::string& name, const std::string& content)
    {
        m_dir.WriteFile("work/levels.json", content);
        ASSERT_EQ(RunCommand("mkdir -p '" + (m_dir / "data") + "' && cd '" + (m_dir / "work") + "' && zip -q -X -P '"
                      + kPassword + "' '" + (m_dir / ("data/" + name + ".pak")) + "' levels.json && rm levels.json"),
            0);
    }
    void Mount()
    {
        RunCommand("mkdir -p '" + (m_dir / "data") + "'");
        LogRecorder quiet;
        m_mounted = std::make_unique<MountedFolder>(m_dir / "data");
    }

    IslandType m_home;
    IslandType m_first;
    IslandType m_snowy;
    IslandType m_event;
    TempDir m_dir;
    std::unique_ptr<MountedFolder> m_mounted;
    GameAppBase m_app;

private:
    StringT<char> m_previousPassword;
};

}

TEST_F(LevelsDescriptionTest, LoadsTheProtectedDocumentInOrder)
{
    MakeProtected("Levels", R"({
        "Npc": [{"name": "snowy", "sorting": "IzmSorting", "settingName": "Snow", "water": true, "blockingIsland": ["1"]}],
        "Events": [{"name": "event1", "duration": "1d2h", "host": "Gold:5"}],
        "Islands": [
            {"name": "1", "settingName": "Snow", "nameMusic": "Music1", "water": "TRUE"},
            {"name": "home", "levelScreenClass": "IslandScreen"},
            7,
            {"name": "snowy", "showNewIslandDialog": 1}
        ]
    })");
    MakeProtected("Other", R"({"Islands": [{"name": "snowy"}]})");
    Mount();
    LevelsDescription::Load("Levels");
    EXPECT_TRUE(LevelsDescription::IsLoaded());

    const auto& islands = LevelsDescription::GetIslandLevels();
    ASSERT_EQ(islands.Count(), 4);
    EXPECT_EQ(islands[0].type, m_first);
    EXPECT_EQ(islands[0].kind, LevelKind::Island);
    EXPECT_EQ(Std(islands[0].settingName), "Snow");
    EXPECT_EQ(Std(islands[0].musicName), "Music1");
    EXPECT_TRUE(islands[0].water);
    EXPECT_EQ(islands[1].kind, LevelKind::Home);
    EXPECT_EQ(Std(islands[1].levelScreenClass), "IslandScreen");
    // An entry that is not an object still gives a record: defaults, no known type.
    EXPECT_FALSE(islands[2].type.IsValid());
    EXPECT_EQ(islands[2].kind, LevelKind::Island);
    EXPECT_EQ(islands[2].maxGarbagePercent, 100);
    EXPECT_TRUE(islands[3].showNewIslandDialog);
    EXPECT_TRUE(islands[3].actionRewards.IsEmpty());
    EXPECT_TRUE(islands[3].actionLimits.IsEmpty());

    const auto& events = LevelsDescription::GetEventLevels();
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events[0].kind, LevelKind::Event);
    EXPECT_EQ(events[0].durationSeconds, 93600);

    const auto& npcs = LevelsDescription::GetNpcLevels();
    ASSERT_EQ(npcs.Count(), 1);
    EXPECT_EQ(npcs[0].kind, LevelKind::Npc);
    EXPECT_EQ(Std(npcs[0].sorting), "IzmSorting");
    EXPECT_TRUE(npcs[0].water);
    EXPECT_TRUE(npcs[0].blockingIslands.empty());   // NPC entries do not read it
    EXPECT_TRUE(npcs[0].actionRewards.IsEmpty());

    // A second load replaces everything.
    LevelsDescription::Load("Other");
    ASSERT_EQ(islands.Count(), 1);
    EXPECT_EQ(islands[0].type, m_snowy);
    EXPECT_TRUE(events.IsEmpty());
    EXPECT_TRUE(npcs.IsEmpty());
}

TEST_F(LevelsDescriptionTest, DamagedProtectedDocumentLeavesTheTablesEmpty)
{
    ReadIsland(R"({"name": "1"})");
    MakeProtected("Levels", R"(["Islands", {"name": "1"}])");
    Mount();
    LogRecorder log;
    LevelsDescription::Load("Levels");
    EXPECT_TRUE(LevelsDescription::IsLoaded());
    EXPECT_TRUE(LevelsDescription::GetIslandLevels().IsEmpty());
}

TEST_F(LevelsDescriptionTest, FallsBackToTheXmlFile)
{
    m_dir.WriteFile("data/Levels.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Levels>\n"
        "  <Level NAME=\"1\" SettingName=\"Snow\" nameMusic=\"Music2\" water=\"True\" extra=\"x\"/>\n"
        "  <level name=\"snowy\"/>\n"                                 // letter case of the element counts
        "  <Group><Level name=\"snowy\" water=\"yes\"></Level></Group>\n"
        "  <Level settingName=\"Marsh\"/>\n"
        "</Levels>\n"
        "<Level name=\"home\"/>\n");
    Mount();
    LogRecorder log;
    LevelsDescription::Load("Levels");
    EXPECT_TRUE(log.Contains("JsonUtils::OpenProtectedFileAndPrepareStream - protected file not found - Levels\n"));

    const auto& islands = LevelsDescription::GetIslandLevels();
    ASSERT_EQ(islands.Count(), 3);
    EXPECT_EQ(islands[0].type, m_first);
    EXPECT_EQ(Std(islands[0].settingName), "Snow");
    EXPECT_EQ(Std(islands[0].musicName), "Music2");
    EXPECT_TRUE(islands[0].water);
    EXPECT_EQ(islands[1].type, m_snowy);
    EXPECT_EQ(Std(islands[1].settingName), "Forest");   // a level that names none
    EXPECT_FALSE(islands[1].water);
    EXPECT_EQ(islands[2].type.GetIndex(), 0);           // no name: the record's default
    EXPECT_EQ(Std(islands[2].settingName), "Atoll");     // unknown setting: the default one
    for (const LevelDescription& level : islands)
        EXPECT_EQ(level.kind, LevelKind::Island);
    EXPECT_TRUE(LevelsDescription::GetEventLevels().IsEmpty());
}

TEST_F(LevelsDescriptionTest, NeitherFormLeavesTheTablesEmpty)
{
    ReadIsland(R"({"name": "1"})");
    ReadEvent(R"({"name": "event1"})");
    Mount();
    LogRecorder log;
    LevelsDescription::Load("Levels");
    EXPECT_TRUE(LevelsDescription::GetIslandLevels().IsEmpty());
    EXPECT_TRUE(LevelsDescription::GetEventLevels().IsEmpty());
    EXPECT_TRUE(LevelsDescription::IsLoaded());
}

TEST_F(LevelsDescriptionTest, MaxGarbagePercentIsLimited)
{
    struct Case { const char* json; int32_t expected; };
    const Case cases[] = {
        { R"({"maxGarbagePercent": -5})", 0 },
        { R"({"maxGarbagePercent": 250})", 100 },
        { R"({"maxGarbagePercent": 37})", 37 },
        { R"({"maxGarbagePercent": "64"})", 64 },
        { R"({})", 100 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadIsland(c.json).maxGarbagePercent, c.expected) << c.json;
}

TEST_F(LevelsDescriptionTest, LinkedResources)
{
    struct Case {
        const char* json;
        bool all;
        int32_t linked;
        int64_t excludedGold;
    };
    const Case cases[] = {
        { R"({"linkedResourcesLevel": "ALL", "excludedLinkedResources": "Gold:3"})", true, 0, 3 },
        { R"({"linkedResourcesLevel": "all"})", true, 0, 0 },
        { R"({"linkedResourcesLevel": "snowy", "excludedLinkedResources": "Gold:2"})", false, 2, 2 },
        { R"({"linkedResourcesLevel": "", "excludedLinkedResources": "Gold:2"})", false, 0, 0 },
        { R"({"excludedLinkedResources": "Gold:2"})", false, 0, 0 },
    };
    for (const Case& c : cases) {
        const LevelDescription& level = ReadIsland(c.json);
        EXPECT_EQ(level.linkedResourcesAll, c.all) << c.json;
        EXPECT_EQ(level.linkedResourcesLevel.GetIndex(), c.linked) << c.json;
        EXPECT_EQ(level.excludedLinkedResources.GetAmount(ProductType("Gold")), c.excludedGold) << c.json;
    }
}

TEST_F(LevelsDescriptionTest, ZeppelinLockedProducts)
{
    const ProductType gold("Gold");
    const ProductType gem("Gem");
    const ProductType none;
    struct Case {
        const char* json;
        std::vector<ProductType> expected;
    };
    const Case cases[] = {
        { R"({"lockTransferByZeppelin": "  Gold ,  Gem  "})", { gold, gem } },
        { R"({"lockTransferByZeppelin": "Gold,,Gem"})", { gold, none, gem } },
        { R"({"lockTransferByZeppelin": "Gold,"})", { gold } },
        { R"({"lockTransferByZeppelin": "gem,Mystery"})", { gem, none } },
        { R"({"lockTransferByZeppelin": ""})", {} },
    };
    for (const Case& c : cases) {
        const LevelDescription& level = ReadIsland(c.json);
        ASSERT_EQ(level.zeppelinLockedProducts.Count(), static_cast<int32_t>(c.expected.size())) << c.json;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(level.zeppelinLockedProducts[static_cast<int32_t>(i)], c.expected[i]) << c.json << " " << i;
    }
}

TEST_F(LevelsDescriptionTest, IslandMembers)
{
    const LevelDescription& level = ReadIsland(R"({
        "name": "snowy", "sorting": "S1", "commonHudPanelLayoutName": "HudIsland",
        "levelDisplayedOnGlobalMap": true, "levelDisplayedOnTravelDialog": "true", "plantsNotGenerated": 1,
        "humansOnlyFromMainBuilding": true, "globalQuestsLoadOnlySpecial": true, "optimizeSort": true,
        "tallyScaling": true, "achieveDialogLocked": true, "useSortInfo": true, "showNewIslandDialog": false,
        "blockingIsland": ["1", "event1", "1"],
        "cost": "Gold:5", "duration": "3h", "fstQuests": ["q"], "actions": 4
    })");
    EXPECT_EQ(Std(level.sorting), "S1");
    EXPECT_EQ(Std(level.commonHudPanelLayoutName), "HudIsland");
    EXPECT_TRUE(level.levelDisplayedOnGlobalMap && level.levelDisplayedOnTravelDialog && level.plantsNotGenerated
        && level.humansOnlyFromMainBuilding && level.globalQuestsLoadOnlySpecial && level.optimizeSort
        && level.tallyScaling && level.achieveDialogLocked && level.useSortInfo);
    EXPECT_FALSE(level.showNewIslandDialog);
    EXPECT_EQ(level.blockingIslands, (LevelDescription::IslandTypeSet { m_first, m_event }));
    // Event members are not read on islands.
    EXPECT_EQ(level.cost.GetCount(), 0);
    EXPECT_EQ(level.durationSeconds, 0);
    EXPECT_TRUE(level.firstQuests.IsEmpty());
    EXPECT_EQ(level.actions, 0);
}

TEST_F(LevelsDescriptionTest, EventDurationsBeyondTheRangeSaturate)
{
    struct Case { const char* duration; int32_t seconds; };
    const Case cases[] = {
        { "1e30h", INT32_MAX },
        { "-1e30h", INT32_MIN },
        { "Infh", INT32_MAX },
        { "NaNh", 0 },
        { "2h", 7200 },
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"name": "event1", "duration": ")") + c.duration + "\"}";
        EXPECT_EQ(ReadEvent(json).durationSeconds, c.seconds) << c.duration;
    }
}

TEST_F(LevelsDescriptionTest, OnlyTheHomeTypeMakesAHomeRecord)
{
    EXPECT_EQ(ReadIsland(R"({"name": "home"})").kind, LevelKind::Home);
    EXPECT_EQ(ReadIsland(R"({"name": "1"})").kind, LevelKind::Island);
    // Without a registered "home" an unknown island is not taken for it.
    IslandType::ClearRegistry();
    LogRecorder log;
    EXPECT_EQ(ReadIsland(R"({"name": "lost"})").kind, LevelKind::Island);
    EXPECT_EQ(log.Lines(), (std::vector<std::string> { "Undefined island: lost" }));
}

TEST_F(LevelsDescriptionTest, EventMembersAndActions)
{
    const LevelDescription& level = ReadEvent(R"({
        "name": "event1", "blockingIsland": ["snowy"], "settingName": "",
        "duration": "1d 2h", "cost": "Gem:3", "reward": "Gold:100,Wood:2", "ownerReward": "Gold:7",
        "bonusReward": "Gold:1|Gem:1|Wood:5", "extraRewardLevel": 3, "additionalActionsElixir": "Elixir",
        "host": "Gold:10", "helpCount": 4, "elixir": "Gem:1|Gold:2", "elixirCount": 5, "reset": "",
        "resetCount": 2, "12points": "Wood:1", "12pointsCount": "8",
        "actions": 6, "additionalactions": 2, "additionalActions": 99, "lockLevel": 11,
        "fstQuests": ["q1", 2, true], "sndQuests": "q3",
        "maxGarbagePercent": 5, "levelScreenClass": "X"
    })");
    EXPECT_EQ(level.kind, LevelKind::Event);
    EXPECT_EQ(level.type, m_event);
    EXPECT_EQ(level.blockingIslands, (LevelDescription::IslandTypeSet { m_snowy }));
    EXPECT_EQ(Std(level.settingName), "Atoll");   // empty: "None", unknown: the default setting
    EXPECT_EQ(level.durationSeconds, 93600);
    EXPECT_EQ(level.cost.GetAmount(ProductType("Gem")), 3);
    EXPECT_EQ(level.reward.GetAmount(ProductType("Wood")), 2);
    EXPECT_EQ(level.ownerReward.GetAmount(ProductType("Gold")), 7);
    EXPECT_EQ(level.bonusReward.GetCount(), 3);
    EXPECT_EQ(level.extraRewardLevel, 3);
    EXPECT_EQ(level.additionalActionsProduct, ProductType("Elixir"));

    ASSERT_EQ(level.actionRewards.Count(), 8);
    ASSERT_EQ(level.actionLimits.Count(), 8);
    struct Action { int32_t index; int32_t alternatives; int32_t limit; };
    const Action actions[] = {
        { 0, 1, 10000000 },   // host without its count
        { 1, 0, 0 },          // help missing: its count does not matter
        { 2, 2, 5 },          // elixir
        { 3, 0, 0 },
        { 4, 1, 8 },          // 12points
        { 5, 0, 0 },
        { 6, 0, 0 },
        { 7, 0, 0 },          // reset empty
    };
    for (const Action& a : actions) {
        EXPECT_EQ(level.actionRewards[a.index].GetCount(), a.alternatives) << a.index;
        EXPECT_TRUE(level.actionRewards[a.index].IsEnabled()) << a.index;
        EXPECT_EQ(level.actionLimits[a.index], a.limit) << a.index;
    }
    EXPECT_EQ(level.actionRewards[0].GetEntries()[0].GetAmount(ProductType("Gold")), 10);

    EXPECT_EQ(level.actions, 6);
    EXPECT_EQ(level.additionalActions, 2);
    EXPECT_EQ(level.lockLevel, 11);
    ASSERT_EQ(level.firstQuests.Count(), 3);
    EXPECT_EQ(Std(level.firstQuests[0]), "q1");
    EXPECT_EQ(Std(level.firstQuests[1]), "2");
    EXPECT_EQ(Std(level.firstQuests[2]), "true");
    EXPECT_TRUE(level.secondQuests.IsEmpty());   // not an array
    // Island members are not read on events.
    EXPECT_EQ(level.maxGarbagePercent, 100);
    EXPECT_TRUE(level.levelScreenClass.empty());
}

TEST_F(LevelsDescriptionTest, NpcMembers)
{
    const LevelDescription& level = ReadNpc(R"({
        "name": "snowy", "settingName": "Forest", "nameMusic": "M", "showNewIslandDialog": true,
        "blockingIsland": ["1"], "maxGarbagePercent": 3, "host": "Gold:1"
    })");
    EXPECT_EQ(level.kind, LevelKind::Npc);
    EXPECT_EQ(Std(level.settingName), "Forest");
    EXPECT_EQ(Std(level.musicName), "M");
    EXPECT_TRUE(level.showNewIslandDialog);
    EXPECT_TRUE(level.blockingIslands.empty());
    EXPECT_EQ(level.maxGarbagePercent, 100);
    EXPECT_TRUE(level.actionRewards.IsEmpty());
}

TEST_F(LevelsDescriptionTest, LaunchOptionsOverrideOnlyTheFirstIsland)
{
    SetLaunchLine("-customLevel snowy -customSettingName Snow");
    const LevelDescription first = ReadIsland(R"({"name": "home", "settingName": "Forest"})");
    EXPECT_EQ(first.type, m_snowy);
    EXPECT_EQ(Std(first.settingName), "Snow");
    EXPECT_EQ(first.kind, LevelKind::Home);   // the kind was decided before
    const LevelDescription& second = ReadIsland(R"({"name": "1", "settingName": "Forest"})");
    EXPECT_EQ(second.type, m_first);
    EXPECT_EQ(Std(second.settingName), "Forest");
    // Events are never overridden.
    Clear();
    EXPECT_EQ(ReadEvent(R"({"name": "event1"})").type, m_event);

    // An empty value changes nothing.
    Clear();
    SetLaunchLine("-customLevel -customSettingName");
    EXPECT_EQ(ReadIsland(R"({"name": "1", "settingName": "Snow"})").type, m_first);
    EXPECT_EQ(Std(LevelsDescription::GetIslandLevels()[0].settingName), "Snow");
}

TEST_F(LevelsDescriptionTest, IslandSetsAndBlockingLookups)
{
    const std::unique_ptr<JsonObject> twice = ParseJson(R"(["1", "snowy", "1"])");
    EXPECT_EQ(LevelsDescription::ReadIslandSet(twice->AsArray()), (LevelDescription::IslandTypeSet { m_first, m_snowy }));
    EXPECT_TRUE(LevelsDescription::ReadIslandSet(nullptr).empty());
    EXPECT_TRUE(ReadIsland(R"({"blockingIsland": "1"})").blockingIslands.empty());
    {
        LogRecorder log;
        // An unknown name adds the invalid type.
        EXPECT_EQ(ReadIsland(R"({"name": "snowy", "blockingIsland": ["nowhere"]})").blockingIslands,
            (LevelDescription::IslandTypeSet { IslandType::Invalid() }));
    }

    Clear();
    ReadIsland(R"({"name": "1", "blockingIsland": ["snowy"]})");
    ReadEvent(R"({"name": "event1", "blockingIsland": ["1", "home"]})");
    ReadEvent(R"({"name": "1", "blockingIsland": ["home"]})");
    EXPECT_EQ(LevelsDescription::GetBlockingIslands(m_first), (LevelDescription::IslandTypeSet { m_snowy }));
    EXPECT_EQ(LevelsDescription::GetBlockingIslands(m_event), (LevelDescription::IslandTypeSet { m_first, m_home }));
    EXPECT_TRUE(LevelsDescription::GetBlockingIslands(m_home).empty());
    EXPECT_EQ(&LevelsDescription::GetBlockingIslands(m_home), &LevelsDescription::GetBlockingIslands(m_snowy));
}
