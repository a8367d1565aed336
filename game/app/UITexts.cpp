#include "game/app/UITexts.h"

#include "engine/locale/Localization.h"

#include <array>
#include <iterator>

namespace Kest {

namespace {

constexpr const char* Keys[] = {
    "Tooltip.Cancel", // 0
    "Tooltip.FeedPeople",
    "Tooltip.CallHumansForTheatre",
    "Tooltip.CallHumansForBath",
    "Tooltip.CallHumansForDino",
    "Tooltip.CallHumansForCocktail",
    "Tooltip.CallHuman",
    "Tooltip.NotEnoughSpace",
    "Tooltip.GatherBerries",
    "Tooltip.GatherBerriesEmpty",
    "Tooltip.GatherGold", // 10
    "Tooltip.GatherGems",
    "Tooltip.GatherWood",
    "Tooltip.WheatFieldProgress",
    "Tooltip.GatherHarvest",
    "Tooltip.Restore",
    "Tooltip.PutOutFire",
    "Tooltip.Upgrade",
    "Tooltip.Construct",
    "Tooltip.StepConstruct",
    "Tooltip.Sleep", // 20
    "Tooltip.Sow",
    "Tooltip.RemoveGarbage",
    "Tooltip.Buy",
    "Tooltip.KickAway",
    "Tooltip.Explore",
    "Tooltip.EnterHO",
    "Tooltip.DigUp",
    "Tooltip.RemoveBush",
    "Tooltip.Demolish",
    "Tooltip.GatherIncome", // 30
    "Tooltip.Charge",
    "Tooltip.SpeedUp",
    "Hud.StepDraining.Phase",
    "LoadingScreen.Loading",
    "LoadingScreen.LoadingText",
    "Dialog.UID",
    "Hud.HOTip.ClickToExit",
    "Hud.HOTip.BonusScore",
    "Video.ClickToSkip",
    "Dialog.ClickToContinue", // 40
    "LevelEnd.AmountOfResources",
    "LevelEnd.Happiness",
    "LevelEnd.TimeBonus",
    "LevelEnd.HiddenObject",
    "LevelEnd.Construction",
    "LevelEnd.Total",
    "ConstructionTip.CannotPass",
    "ConstructionTip.FireHuman",
    "ConstructionTip.Income",
    "ConstructionTip.PerDay", // 50
    "ConstructionTip.PerDayCut",
    "ConstructionTip.PerVillager",
    "ConstructionTip.NotEnought",
    "ConstructionTip.Bonus",
    "Hud.Tip.Paused",
    "Hud.Tip.BuyArea",
    "Hud.Goal.Remain",
    "Hud.Goal.HumansNeeded",
    "Hud.Goal.RankNeeded",
    "Hud.Goal.EnemiesNeeded", // 60
    "Hud.Goal.WishesNeeded",
    "Hud.Goal.Progress",
    "Hud.Goal.NewGoal",
    "MapHud.Tip.LevelNo",
    "MapHud.Tip.ClickToReplay",
    "MapHud.Tip.ClickToContinue",
    "MapHud.Tip.SelectIsland",
    "MapHud.Tip.SelectZeppelin",
    "MapHud.Tip.SelectResource",
    "MapHud.Tip.SelectDestination", // 70
    "MapHud.Tip.SelectAmount",
    "MapHud.Title",
    "Hud.Tip.ResourcesGold",
    "Hud.Tip.ResourcesWood",
    "Hud.Tip.ResourcesFood",
    "Hud.Tip.ExpertTime",
    "Hud.Tip.ExpertStar",
    "Hud.Tip.MaxHappiness",
    "Hud.Tip.MaxSeafaring",
    "Hud.Tip.NextHappiness", // 80
    "Hud.Tip.MaxRank",
    "Hud.Tip.NextRank",
    "Hud.Tip.WorkersAvailable",
    "Hud.Button.GetGold",
    "Hud.Button.GetGem",
    "Hud.Button.GetFood",
    "Hud.Tip.NextSeafaring",
    "Hud.Tip.ProductFood",
    "Hud.Tip.ProductWood",
    "Hud.Tip.ProductStone", // 90
    "Hud.Tip.ProductPlank",
    "Hud.Tip.ProductBrick",
    "Hud.Tip.ProductMarble",
    "Hud.Tip.ProductRainbowIce",
    "Hud.Tip.ProductProcessedMarble",
    "Hud.Tip.ProductSpiritStone",
    "Hud.Tip.ProductJewelStone",
    "IceEternal.Name",
    "Hud.Tip.ProductSand",
    "Hud.Tip.ProductCoral", // 100
    "Hud.Tip.ProductGlass",
    "Hud.Tip.ProductCopper",
    "Hud.Tip.ProductPaint",
    "Hud.Tip.ProductCoal",
    "Hud.Tip.ProductPolunarium",
    "Hud.Tip.ProductStarClay",
    "Hud.Tip.ProductDrapery",
    "Hud.Tip.ProductWool",
    "Hud.Tip.ProductLunarGraphite",
    "Hud.Tip.ProductLavaGlass", // 110
    "Hud.Tip.ProductSunTile",
    "Hud.HumansStat",
    "Hud.ContractPanel.RequiresHappiness",
    "Hud.ContractPanel.RequiresLevel",
    "Hud.ContractPanel.RequiresMainBuildingUp",
    "Warning.LevelUp.HeroHouse",
    "Hud.ContractPanel.RequiresIsland",
    "Hud.ContractPanel.RequiresQuest",
    "Hud.ContractPanel.LimitGuestbaiters",
    "Hud.ActionPanel.UpgradeRequire", // 120
    "Hud.ActionPanel.Dry",
    "Hud.StepPutOutFire.Phase",
    "Hud.ActionPanel.FishingUpgradeRequire",
    "Hud.ActionPanel.UpgradeBeforeConstruction",
    "Hud.ContractionPanel.HousesDescription",
    "Hud.ContractionPanel.BestDescription",
    "Hud.ContractionPanel.IndustryDescription",
    "Hud.ContractionPanel.BusinessDescription",
    "Hud.ContractionPanel.DecorDescription",
    "Hud.ContractionPanel.SocialDescription", // 130
    "Hud.ContractionPanel.ResPackDescription",
    "Hud.ContractionPanel.NewBuilding",
    "Hud.ContractionPanel.Fullmoon",
    "Hud.ContractionPanel.Pets",
    "Hud.ContractionPanel.HeroHouse",
    "Hud.ContractionPanel.FishingBest",
    "Hud.ContractionPanel.FishingHouse",
    "Hud.ContractionPanel.FishingDecor",
    "NewRank.Reward",
    "NewRank.Unlocked", // 140
    "NewRank.Level",
    "GoalComplete.Caption",
    "GoalComplete.Text",
    "DialogInventory.EmptySpace",
    "DialogInventory.LockedSpace",
    "DialogInventory.BuySlot",
    "DialogInventory.Button.Activate",
    "Dialog.Place",
    "DialogInventory.DeliverResource",
    "DialogInventory.TabInventory", // 150
    "DialogInventory.TabStorage",
    "DialogInventory.TabBossInventory",
    "PlayerRank.CurrentRank",
    "PlayerRank.NextRank",
    "PlayerRank.MaximumRank",
    "PlayerRank.TotalScore",
    "MapHud.Zeppelin.Free",
    "MapTradeDialog.Time",
    "MapTradeDialog.Resource",
    "MapTradeInfo.Direction", // 160
    "MapTradeInfo.Delivery",
    "MapTradeInfo.Through",
    "DialogInventory.NotAvailableForIsland",
    "DialogInventory.AvailableOnIsland",
};
static_assert(std::size(Keys) == UITexts::Count, "one key per slot");

struct ResourceTip {
    int32_t typeId;
    int32_t slot;
};

// The basic resources by type id.
constexpr ResourceTip ResourceTips[] = {
    { static_cast<int32_t>(0x7C8558EDu), 88 }, // Food
    { static_cast<int32_t>(0x7C8EAB5Eu), 89 }, // Wood
    { static_cast<int32_t>(0x0E1E74AEu), 90 }, // Stone
    { static_cast<int32_t>(0x0DE38C9Bu), 91 }, // Plank
    { static_cast<int32_t>(0x0CE9A070u), 92 }, // Brick
    { static_cast<int32_t>(0xC297B878u), 93 }, // Marble
    { static_cast<int32_t>(0x8B724AC8u), 94 }, // RainbowIce
    { static_cast<int32_t>(0xB45FE8E9u), 95 }, // known by its id only
    { static_cast<int32_t>(0x90CBF8A9u), 96 }, // SpiritStone
    { static_cast<int32_t>(0x8934ED65u), 97 }, // JewelStone
    { static_cast<int32_t>(0x7436C9C1u), 98 }, // IceEternal
    { static_cast<int32_t>(0x7C8C3E2Bu), 99 }, // Sand
    { static_cast<int32_t>(0x0CFA39D6u), 100 }, // Coral
    { static_cast<int32_t>(0x0D40B0BFu), 101 }, // Glass
    { static_cast<int32_t>(0xAC409B2Eu), 102 }, // Copper
    { static_cast<int32_t>(0x0DDDA681u), 103 }, // Paint
    { static_cast<int32_t>(0x7C83B204u), 104 }, // Coal
    { static_cast<int32_t>(0xDCC6DB91u), 105 }, // Polunarium
    { static_cast<int32_t>(0xE0E8BAA8u), 106 }, // StarClay
    { static_cast<int32_t>(0x873E487Cu), 107 }, // Drapery
    { static_cast<int32_t>(0x7C8EAB66u), 108 }, // Wool
    { static_cast<int32_t>(0xC9C811DBu), 109 }, // LunarGraphite
    { static_cast<int32_t>(0x6EDDD6C3u), 110 }, // LavaGlass
    { static_cast<int32_t>(0x11C345C9u), 111 }, // SunTile
};

std::array<StringT<char16_t>, UITexts::Count>& Slots()
{
    static std::array<StringT<char16_t>, UITexts::Count> slots;
    return slots;
}

const StringT<char16_t>& UnknownType()
{
    static const StringT<char16_t> text(u"Unknown type");
    return text;
}

}

void UITexts::Load()
{
    auto& slots = Slots();
    for (int32_t slot = 0; slot < Count; ++slot)
        slots[static_cast<size_t>(slot)] = Localize(Keys[slot]);
}

const StringT<char16_t>& UITexts::Get(int32_t slot)
{
    return Slots()[static_cast<size_t>(slot)];
}

const StringT<char16_t>& UITexts::GetResourceTip(ProductType type)
{
    const int32_t id = type.GetId();
    for (const ResourceTip& tip : ResourceTips)
        if (tip.typeId == id)
            return Get(tip.slot);
    return UnknownType();
}

const char* UITexts::GetKey(int32_t slot)
{
    return Keys[slot];
}

}
