#pragma once

#include "engine/text/StringT.h"
#include "game/level/IslandType.h"

#include <cstdint>

namespace Kest {

// What the island buildings registry holds for one building type on one
// island type. The start-up step that reads the buildings settings fills the
// registry.
class IslandBuildingsInfo {
public:
    IslandBuildingsInfo(StringT<char> islandName, uint32_t typeKey, IslandType islandType)
        : m_islandName(std::move(islandName)), m_typeKey(typeKey), m_islandType(islandType)
    {
    }

    const StringT<char>& GetIslandName() const { return m_islandName; }
    uint32_t GetTypeKey() const { return m_typeKey; }
    IslandType GetIslandType() const { return m_islandType; }

    // The information held for the building type key under the island, or null.
    static const IslandBuildingsInfo* Find(StringViewT<char> islandName, uint32_t typeKey, IslandType islandType);
    // Adds (or finds) the information of a building type on an island.
    static const IslandBuildingsInfo& Register(StringViewT<char> islandName, uint32_t typeKey, IslandType islandType);
    // Forgets everything (reloading, tests).
    static void ClearRegistry();

private:
    StringT<char> m_islandName;
    uint32_t m_typeKey { 0 };
    IslandType m_islandType;
};

}
