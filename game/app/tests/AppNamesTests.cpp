#include "engine/core/EventBus.h"
#include "engine/core/ForegroundLoop.h"
#include "game/app/AppEventNames.h"
#include "game/app/AppSaveKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Kest;

namespace {

class RecordingListener : public EventListener {
public:
    void OnEvent(const StringT<char>& name, EventUserData*) override { seen.emplace_back(name.c_str()); }
    std::vector<std::string> seen;
};

}

TEST(AppEventNames, EachNameHoldsItsOwnIdentifier)
{
    ASSERT_EQ(AppEventNameCount, 23);
    EXPECT_EQ(EVENT_INTERSTITIAL_REQUEST_SUCCESS, StringT<char>("EVENT_INTERSTITIAL_REQUEST_SUCCESS"));
    EXPECT_EQ(EVENT_PURCHASE_FAIL, StringT<char>("EVENT_PURCHASE_FAIL"));
    EXPECT_EQ(EVENT_STATISTIC_CUSTOMEVENT, StringT<char>("EVENT_STATISTIC_CUSTOMEVENT"));
    EXPECT_EQ(EVENT_VKONTAKTE_USER_INFO_REQUESTED, StringT<char>("EVENT_VKONTAKTE_USER_INFO_REQUESTED"));
    EXPECT_EQ(EVENT_GAME_DEINITIALIZED, StringT<char>("EVENT_GAME_DEINITIALIZED"));
    EXPECT_EQ(AppEventNames[0], &EVENT_INTERSTITIAL_REQUEST_SUCCESS);
    EXPECT_EQ(AppEventNames[AppEventNameCount - 1], &EVENT_GAME_DEINITIALIZED);
    std::set<std::string> distinct;
    for (int32_t i = 0; i < AppEventNameCount; ++i) {
        const std::string name = AppEventNames[i]->c_str();
        EXPECT_EQ(name.rfind("EVENT_", 0), 0u) << name;
        for (char c : name)
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '_') << name;
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 23u);
}

TEST(AppEventNames, ListenersMatchNamesByText)
{
    ForegroundLoop loop;
    EventBus bus(&loop);
    RecordingListener listener;
    bus.Subscribe(&listener, EVENT_PURCHASE_FAIL);
    // A copy of the name made elsewhere, from text of its own, names the same event.
    const std::string elsewhere = std::string("EVENT_PURCHASE") + "_FAIL";
    bus.Post(StringT<char>(elsewhere.c_str()));
    bus.Post(EVENT_PURCHASE_SUCCESS);
    // Nobody listens: harmless.
    bus.Post(EVENT_PROGRESS_RESTORED);
    loop.RunFor(0);
    EXPECT_EQ(listener.seen, std::vector<std::string> { "EVENT_PURCHASE_FAIL" });
}

TEST(AppSaveKeys, KeysAreSpelledAsSavesHoldThem)
{
    ASSERT_EQ(AppSaveKeyCount, 43);
    for (int32_t i = 0; i < AppSaveKeyCount; ++i)
        EXPECT_EQ(*AppSaveKeyTable[i].constant, StringT<char>(AppSaveKeyTable[i].text)) << i;
    struct Row {
        const StringT<char>& constant;
        const char* text;
    };
    const Row rows[] = {
        { PlayerIslandsKeys::IslandsInfo, "IslandsInfo" },
        { PlayerIslandsKeys::FirstVisited, "firstVisited" },
        { PlayerIslandsKeys::UnlockedIslandsMask, "UnlockedIslandsMask" },
        { PreviousIslandKeys::PreviousIsland, "previousIsland" },
        { ProcessAcceleratorKeys::LockTimeSeePort, "lockTimeSeePort" },
        { ProcessAcceleratorForItemsKeys::Component, "ProcessAcceleratorForItems" },
        { DeepLinkKeys::StarterPackPrefix, "starterPack." },
        { DeepLinkKeys::IdPrefix, "id." },
        { ABTestsMigrationKeys::CompletedMigrations, "completedABTestMigrations" },
        { TapiEggRewardProgressKeys::Iteration, "iteration" },
        { TapiFeederReadyInformerKeys::Timestamp, "timestamp" },
        { TapiThankRewardKeys::SelectedProduct, "selectedProduct" },
        { GameKeys::GlobalQuests, "globalQuests" },
        { GameKeys::DownloadHdQuest, "download_hd" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.constant, StringT<char>(row.text)) << row.text;
}
