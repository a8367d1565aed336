#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

// Keys under which components of the application layer keep their state in
// the save document, and the prefixes by which deep links are recognised.
// Saves written by one build are read by another only while these stay as
// they are: a key spelled differently loses that part of the state silently.
// Rows: (holder, constant, text).
#define KEST_APP_SAVE_KEYS(X) \
    X(PlayerIslandsKeys, IslandsInfo, "IslandsInfo") \
    X(PlayerIslandsKeys, Island, "island") \
    X(PlayerIslandsKeys, Opened, "opened") \
    X(PlayerIslandsKeys, FirstVisited, "firstVisited") \
    X(PlayerIslandsKeys, LastVisited, "lastVisited") \
    X(PlayerIslandsKeys, UnlockedIslandsMask, "UnlockedIslandsMask") \
    X(PreviousIslandKeys, PreviousIsland, "previousIsland") \
    X(ProcessAcceleratorKeys, Component, "ProcessAccelerator") \
    X(ProcessAcceleratorKeys, IsEnabled, "isEnabled") \
    X(ProcessAcceleratorKeys, LockTimeTer, "lockTimeTer") \
    X(ProcessAcceleratorKeys, LockTimeSeePort, "lockTimeSeePort") \
    X(ProcessAcceleratorKeys, LockTimeSeaShip, "lockTimeSeaShip") \
    X(ProcessAcceleratorForItemsKeys, Component, "ProcessAcceleratorForItems") \
    X(ProcessAcceleratorForItemsKeys, IsEnabled, "isEnabled") \
    X(DeepLinkKeys, IslandPrefix, "island.") \
    X(DeepLinkKeys, ShopPrefix, "shop.") \
    X(DeepLinkKeys, StarterPackPrefix, "starterPack.") \
    X(DeepLinkKeys, FlexActionPrefix, "flexAction.") \
    X(DeepLinkKeys, IdPrefix, "id.") \
    X(DeepLinkKeys, Storage, "DeepLinksStorage") \
    X(ABTestsMigrationKeys, CompletedMigrations, "completedABTestMigrations") \
    X(ABTestsMigrationKeys, TestName, "testName") \
    X(ABTestsMigrationKeys, GroupName, "groupName") \
    X(TapiEggProgressKeys, Component, "TapiEggProgress") \
    X(TapiEggProgressKeys, CurrentLevel, "currentLevel") \
    X(TapiEggRewardProgressKeys, Component, "TapiEggRewardProgress") \
    X(TapiEggRewardProgressKeys, Reward, "reward") \
    X(TapiEggRewardProgressKeys, Factor, "factor") \
    X(TapiEggRewardProgressKeys, DecreaseInfo, "decreaseInfo") \
    X(TapiEggRewardProgressKeys, Iteration, "iteration") \
    X(TapiEggRewardProgressKeys, RecoveryProgress, "recoveryProgress") \
    X(TapiFeederReadyInformerKeys, Component, "TapiFeederReadyInformer") \
    X(TapiFeederReadyInformerKeys, ActionId, "actionId") \
    X(TapiFeederReadyInformerKeys, Timestamp, "timestamp") \
    X(TapiThankRewardKeys, Component, "TapiThankReward") \
    X(TapiThankRewardKeys, Reward, "reward") \
    X(TapiThankRewardKeys, Factor, "factor") \
    X(TapiThankRewardKeys, DecreaseInfo, "decreaseInfo") \
    X(TapiThankRewardKeys, RecoveryProgress, "recoveryProgress") \
    X(TapiThankRewardKeys, GatheredRewards, "gatheredRewards") \
    X(TapiThankRewardKeys, SelectedProduct, "selectedProduct") \
    X(GameKeys, GlobalQuests, "globalQuests") \
    X(GameKeys, DownloadHdQuest, "download_hd")

namespace Kest {

// The islands of the player: the array of per-island records and the members of one record; "UnlockedIslandsMask" is read on load, never written.
struct PlayerIslandsKeys {
    static const StringT<char> IslandsInfo;
    static const StringT<char> Island;
    static const StringT<char> Opened;
    static const StringT<char> FirstVisited;
    static const StringT<char> LastVisited;
    static const StringT<char> UnlockedIslandsMask;
};

// The island the player came from.
struct PreviousIslandKeys {
    static const StringT<char> PreviousIsland;
};

// The process accelerator.
struct ProcessAcceleratorKeys {
    static const StringT<char> Component;
    static const StringT<char> IsEnabled;
    static const StringT<char> LockTimeTer;
    static const StringT<char> LockTimeSeePort;
    static const StringT<char> LockTimeSeaShip;
};

// The process accelerator for items.
struct ProcessAcceleratorForItemsKeys {
    static const StringT<char> Component;
    static const StringT<char> IsEnabled;
};

// Link prefixes of the deep-link target kinds, the prefix of an identifier inside a link, and the storage component's name.
struct DeepLinkKeys {
    static const StringT<char> IslandPrefix;
    static const StringT<char> ShopPrefix;
    static const StringT<char> StarterPackPrefix;
    static const StringT<char> FlexActionPrefix;
    static const StringT<char> IdPrefix;
    static const StringT<char> Storage;
};

// The A/B test migrations already applied and the members of one entry.
struct ABTestsMigrationKeys {
    static const StringT<char> CompletedMigrations;
    static const StringT<char> TestName;
    static const StringT<char> GroupName;
};

// Tapi's egg progress.
struct TapiEggProgressKeys {
    static const StringT<char> Component;
    static const StringT<char> CurrentLevel;
};

// Tapi's egg reward progress.
struct TapiEggRewardProgressKeys {
    static const StringT<char> Component;
    static const StringT<char> Reward;
    static const StringT<char> Factor;
    static const StringT<char> DecreaseInfo;
    static const StringT<char> Iteration;
    static const StringT<char> RecoveryProgress;
};

// Tapi's feeder ready informer.
struct TapiFeederReadyInformerKeys {
    static const StringT<char> Component;
    static const StringT<char> ActionId;
    static const StringT<char> Timestamp;
};

// Tapi's thank reward.
struct TapiThankRewardKeys {
    static const StringT<char> Component;
    static const StringT<char> Reward;
    static const StringT<char> Factor;
    static const StringT<char> DecreaseInfo;
    static const StringT<char> RecoveryProgress;
    static const StringT<char> GatheredRewards;
    static const StringT<char> SelectedProduct;
};

// The save document's array of global quests, and the level quest that asks for the high-resolution content.
struct GameKeys {
    static const StringT<char> GlobalQuests;
    static const StringT<char> DownloadHdQuest;
};

struct AppSaveKey {
    const StringT<char>* constant;
    const char* text;
};
// Every constant above with its text, in the order of the table.
extern const AppSaveKey AppSaveKeyTable[];
extern const int32_t AppSaveKeyCount;

}
