#include "game/level/LevelDescription.h"

#include "game/level/IslandType.h"

#include "engine/json/JsonObject.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;

namespace {

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

}

TEST(LevelDescription, NewRecordHoldsTheDefaults)
{
    const LevelDescription level;
    EXPECT_EQ(level.type.GetIndex(), 0);
    EXPECT_EQ(level.linkedResourcesLevel.GetIndex(), 0);
    EXPECT_EQ(Std(level.settingName), "None");
    EXPECT_EQ(level.maxGarbagePercent, 100);
    EXPECT_TRUE(level.additionalActionsProduct.IsNone());
    EXPECT_EQ(level.kind, LevelKind::None);
    EXPECT_TRUE(level.bonusReward.IsEmpty());
    EXPECT_TRUE(level.bonusReward.IsEnabled());
    for (const StringT<char>* text : { &level.sorting, &level.musicName, &level.levelScreenClass,
             &level.commonHudPanelLayoutName })
        EXPECT_TRUE(text->empty());
    for (bool flag : { level.water, level.linkedResourcesAll, level.globalQuestsLoadOnlySpecial,
             level.plantsNotGenerated, level.humansOnlyFromMainBuilding, level.levelDisplayedOnGlobalMap,
             level.levelDisplayedOnTravelDialog, level.showNewIslandDialog, level.optimizeSort, level.tallyScaling,
             level.achieveDialogLocked, level.useSortInfo })
        EXPECT_FALSE(flag);
    for (int32_t number : { level.extraRewardLevel, level.actions, level.additionalActions, level.durationSeconds,
             level.lockLevel })
        EXPECT_EQ(number, 0);
    for (const ProductsPack* pack : { &level.excludedLinkedResources, &level.cost, &level.reward, &level.ownerReward }) {
        EXPECT_EQ(pack->GetCount(), 0);
        EXPECT_FALSE(pack->GetKeepZero());
        EXPECT_EQ(pack->GetProducts().GrowStep(), 32);
    }
    EXPECT_TRUE(level.zeppelinLockedProducts.IsEmpty());
    EXPECT_TRUE(level.actionRewards.IsEmpty());
    EXPECT_TRUE(level.actionLimits.IsEmpty());
    EXPECT_TRUE(level.firstQuests.IsEmpty());
    EXPECT_TRUE(level.secondQuests.IsEmpty());
    EXPECT_EQ(level.firstQuests.GrowStep(), 32);
    EXPECT_EQ(level.actionRewards.GrowStep(), 32);
    EXPECT_TRUE(level.blockingIslands.empty());
}

TEST(LevelDescription, EventActionTable)
{
    ASSERT_EQ(LevelDescription::EventActionCount, 8);
    EXPECT_STREQ(LevelDescription::EventActionNames[0], "host");
    EXPECT_STREQ(LevelDescription::EventActionNames[3], "3points");
    EXPECT_STREQ(LevelDescription::EventActionNames[4], "12points");
    EXPECT_STREQ(LevelDescription::EventActionNames[7], "reset");
}

TEST(LevelDescription, CopiesAreDeep)
{
    IslandType::ClearRegistry();
    const IslandType home = IslandType::Register("home");
    const IslandType event = IslandType::Register("event");
    Testing::ProductCatalogue().Types({ "Gold" }).RegisterTypes();

    LevelDescription source;
    source.type = home;
    source.firstQuests.Add("q1");
    source.blockingIslands.insert(event);
    source.cost = ProductsPack(ProductType("Gold"), 5);
    source.actionLimits.SetGrowStep(8);
    source.actionLimits.Add(3);
    source.actionRewards.SetSize(8);

    LevelDescription copy(source);
    EXPECT_EQ(copy.actionLimits.GrowStep(), 8);
    EXPECT_EQ(copy.actionRewards.Count(), 8);
    copy.firstQuests[0] = "changed";
    copy.firstQuests.Add("q2");
    copy.blockingIslands.insert(home);
    copy.cost.Add(ProductType("Gold"), 1);
    copy.actionLimits[0] = 9;

    EXPECT_EQ(source.firstQuests.Count(), 1);
    EXPECT_EQ(Std(source.firstQuests[0]), "q1");
    EXPECT_EQ(source.blockingIslands.size(), 1u);
    EXPECT_EQ(source.cost.GetAmount(ProductType("Gold")), 5);
    EXPECT_EQ(source.actionLimits[0], 3);

    LevelDescription assigned;
    assigned = source;
    EXPECT_EQ(assigned.cost, source.cost);
    EXPECT_EQ(assigned.GetBlockingIslands(), source.GetBlockingIslands());
    IslandType::ClearRegistry();
}

TEST(LevelDescription, AccessorsGiveTheOwnSetAndTheTypeRecord)
{
    IslandType::ClearRegistry();
    IslandType::Register("1");
    const IslandType snow = IslandType::Register("snowy");

    LevelDescription level;
    level.type = snow;
    level.GetBlockingIslands().insert(IslandType(0));
    EXPECT_EQ(&level.GetBlockingIslands(), &level.blockingIslands);
    EXPECT_EQ(level.blockingIslands.count(IslandType(0)), 1u);
    EXPECT_EQ(Std(level.GetIslandTypeRecord().name), "snowy");

    level.type = IslandType::Invalid();
    EXPECT_TRUE(level.GetIslandTypeRecord().name.empty());
    IslandType::ClearRegistry();
}
