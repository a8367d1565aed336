#include "engine/io/MemoryStream.h"
#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "game/app/Game.h"
#include "game/events/ActionTapi.h"
#include "game/events/TapiFeederActivator.h"
#include "game/level/IslandType.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/ConstructionSite.h"
#include "game/world/IslandBuildingsInfo.h"

#include "testsupport/JsonText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;

namespace {

constexpr uint32_t Feeder = TapiFeederActivator::FeederTypeKey;

std::unique_ptr<JsonObjectCollection> ParseObject(const std::string& text)
{
    MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    std::unique_ptr<JsonObject> root = JsonTextReader::ReadStream(&stream);
    if (!root || !root->IsObject())
        return nullptr;
    return std::unique_ptr<JsonObjectCollection>(static_cast<JsonObjectCollection*>(root.release()));
}

// A game whose island buildings registry knows the feeder on island type "1",
// with a level screen that can be shown and hidden.
class FeederTest : public ::testing::Test {
protected:
    FeederTest()
    {
        IslandType::ClearRegistry();
        IslandType::Register("0");
        const IslandType island = IslandType::Register("1");
        IslandBuildingsInfo::ClearRegistry();
        IslandBuildingsInfo::Register(island.GetName(), Feeder, island);
        Game::SetInstance(&game);
    }
    ~FeederTest() override
    {
        Game::SetInstance(nullptr);
        IslandBuildingsInfo::ClearRegistry();
        IslandType::ClearRegistry();
    }

    void ShowLevel() { game.SetLevelScreen(&level); }
    void PlaceFeeder() { level.RegisterEntity(Feeder, &feeder); }

    Game game;
    LevelScreenBase level;
    ConstructionSite feeder;
};

}

TEST(TapiFeederActivatorSave, LoadsTheNeedFromTheActionsSave)
{
    struct Case { const char* save; bool expected; };
    const Case cases[] = {
        { R"({})", false },
        { R"({"TapiFeederActivator":{}})", false },
        { R"({"TapiFeederActivator":{"needActivate":false}})", false },
        { R"({"TapiFeederActivator":{"needActivate":true}})", true },
        { R"({"TapiFeederActivator":true})", false },  // not an object
        { R"({"other":1,"TapiFeederActivator":{"needActivate":true,"x":2}})", true },
    };
    for (const Case& c : cases) {
        auto save = ParseObject(c.save);
        ASSERT_NE(save, nullptr) << c.save;
        TapiFeederActivator activator;
        EXPECT_EQ(activator.Load(save.get()), c.expected) << c.save;
        EXPECT_EQ(activator.NeedsActivation(), c.expected) << c.save;
    }
    TapiFeederActivator activator;
    EXPECT_FALSE(activator.Load(nullptr));
}

TEST(TapiFeederActivatorSave, WritesTheMemberOnlyWhileActivationIsNeeded)
{
    auto save = ParseObject(R"({"TapiFeederActivator":{"needActivate":false}})");
    TapiFeederActivator activator;
    activator.Load(save.get());
    auto written = JsonObjectCollection::Create();
    activator.Save(written.get());
    EXPECT_EQ(Testing::CompactJsonText(*written), "{}");

    auto pending = ParseObject(R"({"TapiFeederActivator":{"needActivate":true}})");
    activator.Load(pending.get());
    // An earlier member of the name is replaced, not repeated.
    auto target = ParseObject(R"({"a":1,"TapiFeederActivator":{"old":true}})");
    activator.Save(target.get());
    EXPECT_EQ(Testing::CompactJsonText(*target), R"({"a":1,"TapiFeederActivator":{"needActivate":true}})");
}

TEST_F(FeederTest, ARequestNeedsTheFeederInTheRegistry)
{
    TapiFeederActivator activator;
    IslandBuildingsInfo::ClearRegistry();
    IslandBuildingsInfo::Register("0", Feeder, IslandType("0")); // another island type
    activator.Request();
    EXPECT_FALSE(activator.NeedsActivation());

    IslandBuildingsInfo::Register("1", Feeder, IslandType("1"));
    activator.Request();
    EXPECT_TRUE(activator.NeedsActivation());
}

TEST_F(FeederTest, ARequestSurvivesSavesUntilTheBuildingExists)
{
    ActionTapi action;
    action.OnFeederRequested(); // no level yet
    EXPECT_TRUE(action.GetFeederActivator().NeedsActivation());

    auto save = JsonObjectCollection::Create();
    action.Save(save.get());
    const std::string text = Testing::CompactJsonText(*save);
    EXPECT_EQ(text, R"({"TapiFeederActivator":{"needActivate":true}})");

    ActionTapi restored;
    restored.Load(ParseObject(text).get());
    EXPECT_TRUE(restored.GetFeederActivator().NeedsActivation());
    ShowLevel();
    restored.OnLevelShown(); // a level without the feeder
    EXPECT_TRUE(restored.GetFeederActivator().NeedsActivation());
    EXPECT_FALSE(restored.IsFeederActivated());

    PlaceFeeder();
    restored.OnLevelShown();
    EXPECT_FALSE(restored.GetFeederActivator().NeedsActivation());
    EXPECT_TRUE(feeder.IsActivated());
    EXPECT_TRUE(restored.IsFeederActivated());
    auto after = JsonObjectCollection::Create();
    restored.Save(after.get());
    EXPECT_EQ(Testing::CompactJsonText(*after), "{}");
}

TEST_F(FeederTest, ApplyingTwiceActivatesOnce)
{
    ShowLevel();
    PlaceFeeder();
    TapiFeederActivator activator;
    activator.Request();
    activator.Apply();
    EXPECT_TRUE(feeder.IsActivated());
    // The player's building is switched off again by the action's own logic;
    // a second apply has nothing left to do.
    feeder.SetActivated(false);
    activator.Apply();
    EXPECT_FALSE(feeder.IsActivated());
}

TEST_F(FeederTest, ApplyWithoutARequestOrAGameChangesNothing)
{
    ShowLevel();
    PlaceFeeder();
    TapiFeederActivator activator;
    activator.Apply();
    EXPECT_FALSE(feeder.IsActivated());

    activator.Request();
    Game::SetInstance(nullptr);
    activator.Apply();
    EXPECT_TRUE(activator.NeedsActivation());
    EXPECT_FALSE(feeder.IsActivated());
}
