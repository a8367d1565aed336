#include "game/world/IslandBuildingsInfo.h"

#include <deque>
#include <mutex>

namespace Kest {

namespace {

struct Registry {
    std::mutex mutex;
    // A deque keeps the records where they are while others are added.
    std::deque<IslandBuildingsInfo> records;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

const IslandBuildingsInfo* FindLocked(Registry& registry, StringViewT<char> islandName, uint32_t typeKey,
                                      IslandType islandType)
{
    for (const IslandBuildingsInfo& record : registry.records)
        if (record.GetTypeKey() == typeKey && record.GetIslandType() == islandType
            && StringViewT<char>(record.GetIslandName()) == islandName)
            return &record;
    return nullptr;
}

}

const IslandBuildingsInfo* IslandBuildingsInfo::Find(StringViewT<char> islandName, uint32_t typeKey,
                                                     IslandType islandType)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return FindLocked(registry, islandName, typeKey, islandType);
}

const IslandBuildingsInfo& IslandBuildingsInfo::Register(StringViewT<char> islandName, uint32_t typeKey,
                                                         IslandType islandType)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (const IslandBuildingsInfo* found = FindLocked(registry, islandName, typeKey, islandType))
        return *found;
    return registry.records.emplace_back(StringT<char>(islandName), typeKey, islandType);
}

void IslandBuildingsInfo::ClearRegistry()
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.records.clear();
}

}
