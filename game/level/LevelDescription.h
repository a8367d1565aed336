#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"
#include "game/app/ProductType.h"
#include "game/app/ProductsPack.h"
#include "game/app/DropTable.h"
#include "game/level/IslandType.h"

#include <cstdint>
#include <unordered_set>

namespace Kest {

// Which reader filled a level record; the values are tested by the island model.
enum class LevelKind : int32_t {
    None = 0,     // no reader filled the record
    Island = 1,   // an "Islands" entry or a "Level" element of the old XML file
    Event = 2,    // an "Events" entry
    Npc = 3,      // an "Npc" entry, or the island of an NPC neighbour
    Home = 4,     // an "Islands" entry whose type is the island type "home"
};

// One level the game knows: an island, an event island or an NPC island, as
// the levels description reads it (LevelsDescription). A plain value: copies
// are deep, and members an entry does not name keep the defaults below.
struct LevelDescription {
    // The event actions, by the index into actionRewards and actionLimits.
    static constexpr int32_t EventActionCount = 8;
    static const char* const EventActionNames[EventActionCount];

    using IslandTypeSet = std::unordered_set<IslandType>;

    IslandType type;
    StringT<char> sorting;
    bool water { false };
    StringT<char> musicName;
    // Always held as the setting registry resolves it.
    StringT<char> settingName { "None" };
    Array<ProductType> zeppelinLockedProducts;
    StringT<char> levelScreenClass;
    IslandType linkedResourcesLevel;
    bool linkedResourcesAll { false };
    ProductsPack excludedLinkedResources;
    bool globalQuestsLoadOnlySpecial { false };
    bool plantsNotGenerated { false };
    bool humansOnlyFromMainBuilding { false };
    bool levelDisplayedOnGlobalMap { false };
    bool levelDisplayedOnTravelDialog { false };
    // 0..100.
    int32_t maxGarbagePercent { 100 };
    ProductsPack cost;
    ProductsPack reward;
    ProductsPack ownerReward;
    int32_t extraRewardLevel { 0 };
    ProductType additionalActionsProduct;
    // Exactly EventActionCount entries on event records, none on others.
    Array<DropTable> actionRewards;
    Array<int32_t> actionLimits;
    DropTable bonusReward;
    int32_t actions { 0 };
    int32_t additionalActions { 0 };
    int32_t durationSeconds { 0 };
    int32_t lockLevel { 0 };
    LevelKind kind { LevelKind::None };
    Array<StringT<char>> firstQuests;
    Array<StringT<char>> secondQuests;
    StringT<char> commonHudPanelLayoutName;
    bool showNewIslandDialog { false };
    bool optimizeSort { false };
    bool tallyScaling { false };
    bool achieveDialogLocked { false };
    bool useSortInfo { false };
    IslandTypeSet blockingIslands;

    IslandTypeSet& GetBlockingIslands() { return blockingIslands; }
    const IslandTypeSet& GetBlockingIslands() const { return blockingIslands; }
    // The island-type registry's record of type (its name first).
    const IslandTypeRecord& GetIslandTypeRecord() const { return type.GetRecord(); }
};

}
