#pragma once

#include "engine/core/Array.h"
#include "engine/json/Forward.h"
#include "engine/text/StringT.h"
#include "game/level/LevelDescription.h"

namespace Kest {

// The description of every level the player can travel to, read from the
// levels document: the protected JSON form, or else the older XML form. The
// three tables hold the records in document order until the next load;
// pointers into them stay valid only while they are neither reloaded nor
// grown. Main thread only.
class LevelsDescription {
public:
    // Ids of the launch options "-customLevel" and "-customSettingName" in
    // the game's option table; they override the first island of a load.
    static constexpr int32_t CustomLevelOption = 2;
    static constexpr int32_t CustomSettingNameOption = 3;

    // Empties the tables, then reads the protected document name + ".pak"
    // ("Islands", "Events", "Npc"); when that is missing, the XML file
    // name + ".xml".
    static void Load(const StringT<char>& name);
    // The "Level" elements inside "Levels" of an XML file served by the
    // resource manager, all as islands. Nothing when the file does not open.
    static void LoadDepricated(const StringT<char>& fileName);

    // Each builds one record from an entry (an entry that is not an object
    // gives the defaults) and appends a copy to its table.
    static void ReadIsland(JsonObject* entry);
    static void ReadEvent(JsonObject* entry);
    static void ReadNpc(JsonObject* entry);
    // The island types an array names; repeated names collapse. Empty for null.
    static LevelDescription::IslandTypeSet ReadIslandSet(JsonArrayCollection* names);

    static Array<LevelDescription>& GetIslandLevels() { return s_islandLevels; }
    static Array<LevelDescription>& GetEventLevels() { return s_eventLevels; }
    static Array<LevelDescription>& GetNpcLevels() { return s_npcLevels; }
    // Whether a load has finished (also one that found no document).
    static bool IsLoaded() { return s_loaded; }

    // The blocking set of the first island record, else the first event
    // record, of that type; a shared empty set when no record has the type.
    static const LevelDescription::IslandTypeSet& GetBlockingIslands(IslandType type);

private:
    static Array<LevelDescription> s_islandLevels;
    static Array<LevelDescription> s_eventLevels;
    static Array<LevelDescription> s_npcLevels;
    static bool s_loaded;
};

}
