#include "game/level/LevelsDescription.h"

#include "engine/app/GameAppBase.h"
#include "engine/core/Saturate.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonHelper.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonUtils.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/RoadSettings.h"
#include "engine/text/CharUtils.h"
#include "engine/text/ValueParsing.h"
#include "engine/xml/XmlReader.h"
#include "game/app/ProductsPackList.h"

#include <algorithm>

namespace Kest {

Array<LevelDescription> LevelsDescription::s_islandLevels;
Array<LevelDescription> LevelsDescription::s_eventLevels;
Array<LevelDescription> LevelsDescription::s_npcLevels;
bool LevelsDescription::s_loaded { false };

namespace {

constexpr int32_t DefaultActionLimit = 10000000;

StringT<char> ResolveSetting(StringViewT<char> name)
{
    return RoadSettings::Instance().CanonicalName(name);
}

// The members every kind of entry has.
void ReadCommon(const JsonHelper& json, LevelDescription& level)
{
    level.sorting = json.GetString("sorting");
    level.settingName = ResolveSetting(json.GetString("settingName"));
    level.musicName = json.GetString("nameMusic");
    level.water = json.GetBool("water", false);
}

Array<StringT<char>> ReadTexts(JsonArrayCollection* items)
{
    Array<StringT<char>> texts;
    if (items) {
        for (const auto& item : items->GetItems())
            texts.Add(item->ToString());
    }
    return texts;
}

// Every part between commas is a product name; an empty part stays, as None,
// so the list keeps the positions the text gives.
Array<ProductType> ReadProductList(const StringT<char>& text)
{
    Array<StringT<char>> names;
    SplitString(text, ",", names, false);
    Array<ProductType> types;
    for (const StringT<char>& name : names)
        types.Add(ProductType(name.Trim()));
    return types;
}

// The launch options, or an empty text without an application.
StringT<char> GetLaunchOption(int32_t id)
{
    const GameAppBase* app = GameAppBase::Instance();
    if (!app)
        return StringT<char>();
    return StringT<char>(app->GetCommandLine().GetArgument(id, 0));
}

}

void LevelsDescription::Load(const StringT<char>& name)
{
    s_islandLevels.Clear();
    s_eventLevels.Clear();
    s_npcLevels.Clear();
    s_loaded = false;

    // The opener logs a missing document itself.
    std::unique_ptr<Stream> stream = JsonUtils::OpenProtectedFileAndPrepareStream(name);
    if (!stream) {
        LoadDepricated(name + ".xml");
    } else {
        std::unique_ptr<JsonObject> root = JsonReader::ReadStream(stream.get());
        const JsonHelper document(root.get());
        if (JsonArrayCollection* islands = document.GetArray("Islands")) {
            for (const auto& entry : islands->GetItems())
                ReadIsland(entry);
        }
        if (JsonArrayCollection* events = document.GetArray("Events")) {
            for (const auto& entry : events->GetItems())
                ReadEvent(entry);
        }
        if (JsonArrayCollection* npcs = document.GetArray("Npc")) {
            for (const auto& entry : npcs->GetItems())
                ReadNpc(entry);
        }
    }
    // The friends component adds its NPC neighbour's island here once it exists.
    s_loaded = true;
}

void LevelsDescription::LoadDepricated(const StringT<char>& fileName)
{
    GameAppBase* app = GameAppBase::Instance();
    ResourceManager* resources = app ? app->GetResourceManager() : nullptr;
    std::unique_ptr<Stream> stream = resources ? resources->OpenFile(fileName) : nullptr;
    if (!stream)
        return;
    XmlReader reader(*stream);
    stream.reset();

    // The "Level" elements anywhere inside the first "Levels" element.
    int32_t levelsDepth = -1;
    while (reader.Read()) {
        if (levelsDepth < 0) {
            if (reader.GetNodeType() == XmlNodeType::Element && reader.GetName() == "Levels")
                levelsDepth = reader.GetDepth();
            continue;
        }
        if (reader.GetNodeType() == XmlNodeType::EndElement && reader.GetDepth() == levelsDepth)
            break;
        if (reader.GetNodeType() != XmlNodeType::Element || reader.GetName() != "Level")
            continue;

        LevelDescription level;
        level.settingName = RoadSettings::Instance().FindForest();
        for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
            const char* attribute = reader.GetAttributeName(i).c_str();
            const StringT<char>& value = reader.GetAttributeValue(i);
            if (StrICmp(attribute, "name") == 0)
                level.type = IslandType(value);
            else if (StrICmp(attribute, "settingName") == 0)
                level.settingName = ResolveSetting(value);
            else if (StrICmp(attribute, "nameMusic") == 0)
                level.musicName = value;
            else if (StrICmp(attribute, "water") == 0)
                level.water = StrICmp(value.c_str(), "true") == 0;
        }
        level.kind = LevelKind::Island;
        s_islandLevels.Add(level);
    }
    // The friends component's NPC neighbour would be added here as well.
}

void LevelsDescription::ReadIsland(JsonObject* entry)
{
    const JsonHelper json(entry);
    LevelDescription level;
    level.type = IslandType(json.GetString("name"));
    level.blockingIslands = ReadIslandSet(json.GetArray("blockingIsland"));
    ReadCommon(json, level);
    level.levelScreenClass = json.GetString("levelScreenClass");
    level.kind = LevelKind::Island;
    level.commonHudPanelLayoutName = json.GetString("commonHudPanelLayoutName");
    // Quietly, and only for a known type: an unknown island is not the home
    // island even when no "home" type is registered.
    const IslandType home = IslandType::FindQuietly("home");
    if (level.type.IsValid() && level.type == home)
        level.kind = LevelKind::Home;
    level.levelDisplayedOnGlobalMap = json.GetBool("levelDisplayedOnGlobalMap", false);
    level.levelDisplayedOnTravelDialog = json.GetBool("levelDisplayedOnTravelDialog", false);

    const StringT<char> linked = json.GetString("linkedResourcesLevel");
    if (!linked.empty()) {
        if (StrICmp(linked.c_str(), "all") == 0)
            level.linkedResourcesAll = true;
        else
            level.linkedResourcesLevel = IslandType(linked);
        const StringT<char> excluded = json.GetString("excludedLinkedResources");
        if (!excluded.empty())
            level.excludedLinkedResources = ProductsPack(StringViewT<char>(excluded));
    }

    level.plantsNotGenerated = json.GetBool("plantsNotGenerated", false);
    level.humansOnlyFromMainBuilding = json.GetBool("humansOnlyFromMainBuilding", false);
    level.globalQuestsLoadOnlySpecial = json.GetBool("globalQuestsLoadOnlySpecial", false);
    level.maxGarbagePercent = std::clamp(json.GetInt("maxGarbagePercent", 100), 0, 100);
    level.zeppelinLockedProducts = ReadProductList(json.GetString("lockTransferByZeppelin"));
    level.showNewIslandDialog = json.GetBool("showNewIslandDialog", false);
    level.optimizeSort = json.GetBool("optimizeSort", false);
    level.tallyScaling = json.GetBool("tallyScaling", false);
    level.achieveDialogLocked = json.GetBool("achieveDialogLocked", false);
    level.useSortInfo = json.GetBool("useSortInfo", false);

    // A developer can start the game on another island; only the first island
    // of a load is the one the game starts on. The kind stays as read.
    if (s_islandLevels.IsEmpty()) {
        const StringT<char> customLevel = GetLaunchOption(CustomLevelOption);
        if (!customLevel.empty())
            level.type = IslandType(customLevel);
        const StringT<char> customSetting = GetLaunchOption(CustomSettingNameOption);
        if (!customSetting.empty())
            level.settingName = ResolveSetting(customSetting);
    }
    s_islandLevels.Add(level);
}

void LevelsDescription::ReadEvent(JsonObject* entry)
{
    const JsonHelper json(entry);
    LevelDescription level;
    level.type = IslandType(json.GetString("name"));
    level.blockingIslands = ReadIslandSet(json.GetArray("blockingIsland"));
    ReadCommon(json, level);
    level.kind = LevelKind::Event;
    // Data may name any duration ("1e30h", "inf"): it saturates.
    level.durationSeconds = SaturateToInt32(ParseDurationSeconds(json.GetString("duration")));
    level.cost = ProductsPack(StringViewT<char>(json.GetString("cost")));
    level.reward = ProductsPack(StringViewT<char>(json.GetString("reward")));
    level.ownerReward = ProductsPack(StringViewT<char>(json.GetString("ownerReward")));
    level.bonusReward = ParseProductsPackList(json.GetString("bonusReward"));
    level.extraRewardLevel = json.GetInt("extraRewardLevel", 0);
    level.additionalActionsProduct = ProductType(json.GetString("additionalActionsElixir"));

    level.actionRewards.SetSize(LevelDescription::EventActionCount);
    level.actionLimits.SetSize(LevelDescription::EventActionCount);
    for (int32_t i = 0; i < LevelDescription::EventActionCount; ++i) {
        const char* action = LevelDescription::EventActionNames[i];
        const StringT<char> rewards = json.GetString(action);
        // Without its drop list an action does not exist on the event,
        // whatever its count says.
        if (rewards.empty())
            continue;
        level.actionRewards[i] = ParseProductsPackList(rewards);
        level.actionLimits[i] = json.GetInt(StringT<char>(action) + "Count", DefaultActionLimit);
    }

    level.actions = json.GetInt("actions", 0);
    level.additionalActions = json.GetInt("additionalactions", 0);
    level.lockLevel = json.GetInt("lockLevel", 0);
    level.showNewIslandDialog = json.GetBool("showNewIslandDialog", false);
    level.firstQuests = ReadTexts(json.GetArray("fstQuests"));
    level.secondQuests = ReadTexts(json.GetArray("sndQuests"));
    s_eventLevels.Add(level);
}

void LevelsDescription::ReadNpc(JsonObject* entry)
{
    const JsonHelper json(entry);
    LevelDescription level;
    level.type = IslandType(json.GetString("name"));
    ReadCommon(json, level);
    level.kind = LevelKind::Npc;
    level.showNewIslandDialog = json.GetBool("showNewIslandDialog", false);
    s_npcLevels.Add(level);
}

LevelDescription::IslandTypeSet LevelsDescription::ReadIslandSet(JsonArrayCollection* names)
{
    LevelDescription::IslandTypeSet set;
    if (names) {
        for (const auto& item : names->GetItems())
            set.insert(IslandType(item->ToString()));
    }
    return set;
}

const LevelDescription::IslandTypeSet& LevelsDescription::GetBlockingIslands(IslandType type)
{
    static const LevelDescription::IslandTypeSet empty;
    for (const Array<LevelDescription>* table : { &s_islandLevels, &s_eventLevels }) {
        for (const LevelDescription& level : *table) {
            if (level.type == type)
                return level.GetBlockingIslands();
        }
    }
    return empty;
}

}
