// Creature settings records: their defaults, the reading of one settings
// object, the two-float values and the lookup by type.
#include "engine/json/JsonValue.h"
#include "game/level/CreatureSettings.h"
#include "testsupport/MountedFolder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Kest;

TEST(CreatureSettings, ConstructedRecordHoldsTheDefaults)
{
    const CreatureSettings record;
    EXPECT_STREQ(record.type.c_str(), "Dummy");
    EXPECT_EQ(record.origin, std::make_pair(50.0f, 80.0f));
    EXPECT_EQ(record.size, std::make_pair(100.0f, 100.0f));
    EXPECT_TRUE(record.modelType.empty());
    EXPECT_TRUE(record.model.empty());
    EXPECT_TRUE(record.texture.empty());
    EXPECT_TRUE(record.marketAnimation.empty());
    EXPECT_TRUE(record.animations.empty());
    EXPECT_TRUE(record.idles.empty() && record.walks.empty() && record.runs.empty() && record.cameraActions.empty());
    EXPECT_TRUE(record.names.empty());
    EXPECT_EQ(record.baseSpeed, 1.0f);
    EXPECT_EQ(record.maxSpeed, 1.0f);
    EXPECT_EQ(record.turnSpeed, 0.0f);
    EXPECT_TRUE(record.shadowVisibility);
    EXPECT_EQ(record.shadowScale, 1.0f);
    EXPECT_EQ(record.interactionOffset, 0.0f);
    EXPECT_EQ(record.scale, 1.0f);
    EXPECT_TRUE(record.canRideOnCar);
    EXPECT_FALSE(record.mute);
    EXPECT_TRUE(record.canInteract);
}

TEST(CreatureSettings, FloatPairsReadTwoNumbersOfAText)
{
    const std::pair<float, float> fallback { 50.0f, 80.0f };
    struct Case { const char* json; float first; float second; };
    const Case cases[] = {
        { R"("10 20")", 10, 20 },
        { R"("  1.5    -2  tail")", 1.5f, -2 },
        { R"("7")", 7, 0 },
        { R"("1,2")", 1, 0 },
        { R"("x 5")", 0, 0 },
        { R"("")", 0, 0 },
        { "5", 0, 0 },
        { "true", 0, 0 },
        { "[1, 2]", 0, 0 },
        { "null", 50, 80 },
    };
    for (const Case& c : cases) {
        const auto pair = Json::Value::Parse(c.json).AsFloatPairOr(fallback);
        EXPECT_FLOAT_EQ(pair.first, c.first) << c.json;
        EXPECT_FLOAT_EQ(pair.second, c.second) << c.json;
    }
    EXPECT_EQ(Json::Value::Parse("{}").Find("origin").AsFloatPairOr(fallback), fallback);
}

TEST(CreatureSettings, ReadingFillsFieldsAndKeepsDefaults)
{
    struct Case {
        const char* json;
        bool accepted;
        std::pair<float, float> origin;
        size_t idles;
    };
    const Case cases[] = {
        { R"({ "type": "Fox" })", true, { 50, 80 }, 0 },
        { R"({ "type": "Fox", "origin": "" })", true, { 0, 0 }, 0 },
        { R"({ "type": "Fox", "origin": "3 4", "idles": [ { "anims": [] } ] })", true, { 3, 4 }, 0 },
        { R"({ "type": "Fox", "animations": {}, "idles": [ { "anims": [] } ] })", true, { 50, 80 }, 0 },
        { R"({ "type": "Fox", "animations": [], "idles": [ { "anims": [ { "name": "a" } ] } ] })", true, { 50, 80 }, 1 },
        { R"({ "type": "" })", false, { 50, 80 }, 0 },
        { R"({ "scale": 2 })", false, { 50, 80 }, 0 },
    };
    for (const Case& c : cases) {
        CreatureSettings record;
        EXPECT_EQ(CreatureSettings::Read(record, Json::Value::Parse(c.json)), c.accepted) << c.json;
        if (!c.accepted) {
            EXPECT_TRUE(record.type.empty()) << c.json;
            continue;
        }
        EXPECT_EQ(record.origin, c.origin) << c.json;
        EXPECT_EQ(record.idles.size(), c.idles) << c.json;
    }

    CreatureSettings record;
    ASSERT_TRUE(CreatureSettings::Read(record, Json::Value::Parse(R"({
        "type": "Fox", "mdl": "FoxModel", "texture": "FoxSkin", "scale": 2.5, "mute": true, "names": [ "a", "b" ],
        "animations": [
            { "name": "walk", "anim": "FoxWalk", "objects": [ { "mdl": "Hat", "joint": "Head", "offset": "1 2 3",
                                                                "texture": "HatSkin", "anim": "HatWave" } ] },
            { "name": "sit", "anim": "FoxSit", "mdl": "FoxSitting", "loop": false },
            { "name": "walk", "anim": "FoxWalk2" }
        ] })")));
    EXPECT_EQ(record.scale, 2.5f);
    EXPECT_TRUE(record.mute);
    ASSERT_EQ(record.names.size(), 2u);
    ASSERT_EQ(record.GetAnimations().size(), 2u);
    EXPECT_STREQ(record.GetAnimationFileName("walk").c_str(), "FoxWalk2");   // the later entry replaces
    EXPECT_STREQ(record.GetModelName("walk").c_str(), "FoxModel");
    EXPECT_STREQ(record.GetModelName("sit").c_str(), "FoxSitting");
    EXPECT_STREQ(record.GetTextureName("sit").c_str(), "FoxSkin");
    EXPECT_FALSE(record.IsLooping("sit"));
    EXPECT_TRUE(record.IsLooping("walk"));
    EXPECT_FALSE(record.HasAnimation("run"));
}

TEST(CreatureSettings, LoadAllFilesRecordsByTypeWithAnimationSets)
{
    Kest::Testing::TempDir dir;
    dir.WriteFile("CreatureAnimationSettings.json", R"([
        { "modelType": "human", "animations": [ { "name": "idle", "anim": "HumanIdle" },
                                                { "name": "walk", "anim": "HumanWalk" } ] } ])");
    dir.WriteFile("CreaturesSettings.json", R"([
        { "type": "Settler", "modelType": "human", "animations": [ { "name": "walk", "anim": "SettlerWalk" } ] },
        { "scale": 3 },
        { "type": "Crab", "mdl": "Crab" } ])");
    Kest::Testing::MountedFolder folder(dir.Path().string());
    CreatureSettings::LoadAll();
    const CreatureSettings& settler = CreatureSettings::Find("Settler");
    EXPECT_STREQ(settler.type.c_str(), "Settler");
    EXPECT_STREQ(settler.GetAnimationFileName("idle").c_str(), "HumanIdle");
    EXPECT_STREQ(settler.GetAnimationFileName("walk").c_str(), "SettlerWalk");
    EXPECT_STREQ(CreatureSettings::Find("Crab").model.c_str(), "Crab");
    EXPECT_STREQ(CreatureSettings::Find("Whale").type.c_str(), "Dummy");
    CreatureSettings::Clear();
    EXPECT_STREQ(CreatureSettings::Find("Crab").type.c_str(), "Dummy");
}
