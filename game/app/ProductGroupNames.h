#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

// The names of the product type groups that code tests, in the order of their
// definitions. Each constant holds exactly its name (misspellings included:
// the settings use them); the product types document defines the members.
#define KEST_PRODUCT_TYPE_GROUP_NAMES(X) \
    X(AccelerationItems) \
    X(ExcavationsAdventure) \
    X(All) \
    X(Amulets) \
    X(Atlantis_3_1) \
    X(Atlantis_5_1) \
    X(Balk) \
    X(AtlantisBathyscapheDrop) \
    X(BathyscapheDrop) \
    X(BathyscaphePotChests) \
    X(Battlepass) \
    X(Boost) \
    X(EventBoss) \
    X(BossElexir) \
    X(BossWeapon) \
    X(Building) \
    X(Bush) \
    X(AtlantisCat) \
    X(Chest) \
    X(CleanableBushes) \
    X(CleanableTrees) \
    X(AtlantisColGlobal) \
    X(AtlantisColLocal) \
    X(Commercial) \
    X(EventCurrency) \
    X(Custom) \
    X(CustomGarbage) \
    X(CustomTree) \
    X(Decor) \
    X(DecorFish) \
    X(ElementalChests) \
    X(EventsItemsMix) \
    X(ExcavationsPiggyBank) \
    X(FactoryPipe) \
    X(Fair) \
    X(FestiveGiftDrop) \
    X(Fire) \
    X(Fish) \
    X(FishDrop) \
    X(FishStorage) \
    X(FoodField) \
    X(Garbage) \
    X(Generator) \
    X(Global) \
    X(GreatBloomingChests) \
    X(HeroHouseCurrencyItems) \
    X(HeroHouseItems) \
    X(ExcavationsHistory) \
    X(EventHost) \
    X(House) \
    X(Industry) \
    X(Item) \
    X(ItemAcceleration) \
    X(EventKey) \
    X(LavaChests) \
    X(LevelGoalGarbage) \
    X(LikeABush) \
    X(Medals) \
    X(MergeChests) \
    X(MergeHumans) \
    X(MetoGame) \
    X(MoonDinoChests) \
    X(NessyDrop) \
    X(OlympicFlag) \
    X(ExcavationsPandaShards) \
    X(Pandas) \
    X(PetNestItem) \
    X(PetsItems) \
    X(PreciousChests) \
    X(ExcavationsProducts) \
    X(QuokkaCoins) \
    X(QuokkaHolidayCoins) \
    X(RainbowItems) \
    X(Resource) \
    X(ExcavationsRewardDecor) \
    X(RhinestoneChests) \
    X(SaintPatrick) \
    X(SeaStorage) \
    X(Shard) \
    X(Social) \
    X(Territory) \
    X(AtlantisTreasure) \
    X(Tree) \
    X(TreePalm) \
    X(ExcavationsVeskerKeys) \
    X(AtlantisTubusItems) \
    X(ValuedBoss) \
    X(VipSubscription) \
    X(WalrusChests) \
    X(Wepon) \
    X(Wonder) \
    X(WoodenGarbage)

namespace Kest::ProductGroups {

#define KEST_DECLARE_PRODUCT_TYPE_GROUP(name) extern const StringT<char> name;
KEST_PRODUCT_TYPE_GROUP_NAMES(KEST_DECLARE_PRODUCT_TYPE_GROUP)
#undef KEST_DECLARE_PRODUCT_TYPE_GROUP

// Every constant above, in the same order.
extern const StringT<char>* const AllNames[];
extern const int32_t NameCount;

}
