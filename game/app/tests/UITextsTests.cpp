#include "engine/locale/Localization.h"
#include "game/app/BoostNameKey.h"
#include "game/app/UITexts.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::ProductCatalogue;

namespace {

StringT<char16_t> W(const char16_t* text) { return StringT<char16_t>(text); }

}

// One test, because the slots are process-wide and empty only until the first Load.
TEST(UITexts, SlotsHoldTheLocalisationOfTheirKeysOnceLoaded)
{
    for (int32_t slot : { 0, 88, 164 })
        EXPECT_TRUE(UITexts::Get(slot).IsEmpty()) << slot;

    // A localisation table that lacks most keys.
    Localization::AddString(StringT<char>("Tooltip.Cancel"), W(u"Abbrechen"));
    Localization::AddString(StringT<char>("Hud.Tip.ProductFood"), W(u"Nahrung"));
    Localization::AddString(StringT<char>("IceEternal.Name"), W(u"Ewiges Eis"));
    Localization::AddString(StringT<char>("DialogInventory.AvailableOnIsland"), W(u"Auf der Insel"));
    {
        LogRecorder log;
        UITexts::Load();
        EXPECT_TRUE(log.Contains("'Tooltip.FeedPeople': unknown localized string identifier"));
        EXPECT_FALSE(log.Contains("'Tooltip.Cancel'"));
    }
    struct Row {
        int32_t slot;
        const char* key;
        const char16_t* text;
    };
    const Row rows[] = {
        { 0, "Tooltip.Cancel", u"Abbrechen" },
        { 1, "Tooltip.FeedPeople", u"Tooltip.FeedPeople" },  // missing: the key itself
        { 33, "Hud.StepDraining.Phase", u"Hud.StepDraining.Phase" },
        { 88, "Hud.Tip.ProductFood", u"Nahrung" },
        { 98, "IceEternal.Name", u"Ewiges Eis" },
        { 116, "Warning.LevelUp.HeroHouse", u"Warning.LevelUp.HeroHouse" },
        { 148, "Dialog.Place", u"Dialog.Place" },
        { 164, "DialogInventory.AvailableOnIsland", u"Auf der Insel" },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(std::string(UITexts::GetKey(row.slot)), row.key) << row.slot;
        EXPECT_EQ(UITexts::Get(row.slot), W(row.text)) << row.slot;
    }
    EXPECT_EQ(UITexts::Count, 165);
    for (int32_t slot = 0; slot < UITexts::Count; ++slot)
        EXPECT_FALSE(UITexts::Get(slot).IsEmpty()) << slot;

    // Tooltips of the basic resources come from their slots.
    struct Tip {
        int32_t typeId;
        int32_t slot;
    };
    const Tip tips[] = {
        { ProductType::IdOfName("Food"), 88 }, { ProductType::IdOfName("Wood"), 89 },
        { ProductType::IdOfName("IceEternal"), 98 }, { static_cast<int32_t>(0xB45FE8E9u), 95 },
        { ProductType::IdOfName("SunTile"), 111 }, { ProductType::IdOfName("Wool"), 108 },
    };
    for (const Tip& tip : tips)
        EXPECT_EQ(&UITexts::GetResourceTip(ProductType(tip.typeId)), &UITexts::Get(tip.slot)) << tip.slot;
    for (int32_t id : { ProductType::NoneId, ProductType::IdOfName("Gold"), ProductType::IdOfName("ProcessedMarble"),
             ProductType::IdOfName("Sawmill") })
        EXPECT_EQ(UITexts::GetResourceTip(ProductType(id)), W(u"Unknown type")) << id;

    // A later Load refreshes every slot from the table as it is then (a
    // miss stored the key under itself, so the table is filled afresh).
    Localization::Clear();
    Localization::AddString(StringT<char>("Tooltip.Cancel"), W(u"Annuler"));
    Localization::AddString(StringT<char>("Tooltip.GatherGold"), W(u"Gold sammeln"));
    UITexts::Load();
    EXPECT_EQ(UITexts::Get(10), W(u"Gold sammeln"));
    EXPECT_EQ(UITexts::Get(0), W(u"Annuler"));
    EXPECT_EQ(UITexts::Get(88), W(u"Hud.Tip.ProductFood"));
    Localization::Clear();
}

TEST(BoostNameKeys, ConvertBothWays)
{
    ProductCatalogue().Types({ "BoostGoldIncome", "BoostGoldExperience", "BoostCupidon", "BoostWoodIncome" }).RegisterTypes();
    struct Case {
        const char* type;
        const char* key;
    };
    const Case cases[] = {
        { "BoostGoldIncome", "Boost.Name.Gold.Income" },  // not the general rule's "Boost.Name.GoldIncome"
        { "BoostGoldExperience", "Boost.Name.Gold.Experience" },
        { "BoostCupidon", "Boost.Name.Cupidon" },
        { "BoostWoodIncome", "Boost.Name.WoodIncome" },
    };
    for (const Case& c : cases) {
        const ProductType type(c.type);
        EXPECT_EQ(std::string(GetBoostNameKey(type).c_str()), c.key) << c.type;
        EXPECT_EQ(GetBoostTypeFromNameKey(c.key), type) << c.key;
    }

    struct Key {
        const char* key;
        int32_t id;
    };
    const Key keys[] = {
        { "BoostGoldIncome", ProductType::BoostGoldIncomeId },
        { "BoostGold.Income", ProductType::BoostGoldIncomeId },
        { "BoostGoldExperience", ProductType::BoostGoldExperienceId },
        { "BoostGold.Experience", ProductType::BoostGoldExperienceId },
        { "Boost.Name.cupidon", ProductType::IdOfName("BoostCupidon") },  // names are found whatever their case
        { "boost.name.gold.income", ProductType::NoneId },                // the special keys are exact
        { "Boost.Name.Unknown", ProductType::NoneId },
    };
    for (const Key& k : keys)
        EXPECT_EQ(GetBoostTypeFromNameKey(k.key).GetId(), k.id) << k.key;
}
