#include "game/level/IslandType.h"

#include "engine/core/Log.h"

#include <unordered_map>
#include <vector>

namespace Kest {

namespace {

struct Registry {
    std::vector<IslandTypeRecord> records;
    std::unordered_map<StringT<char>, int32_t> indexByName;
    std::unordered_map<StringT<char>, StringT<char>> currentNameByOldName;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

// The registered index of a name after the old-name mapping, or InvalidIndex;
// lookup receives the name that was looked up.
int32_t Resolve(StringViewT<char> name, StringT<char>& lookup)
{
    const Registry& registry = GetRegistry();
    lookup = StringT<char>(name);
    if (auto old = registry.currentNameByOldName.find(lookup); old != registry.currentNameByOldName.end())
        lookup = old->second;
    if (auto found = registry.indexByName.find(lookup); found != registry.indexByName.end())
        return found->second;
    return IslandType::InvalidIndex;
}

}

IslandType::IslandType(StringViewT<char> name)
{
    StringT<char> lookup;
    m_index = Resolve(name, lookup);
    if (m_index == InvalidIndex && !lookup.empty() && lookup != "Unknown")
        Log("Undefined island: %s", lookup.c_str());
}

IslandType IslandType::FindQuietly(StringViewT<char> name)
{
    StringT<char> lookup;
    return IslandType(Resolve(name, lookup));
}

bool IslandType::IsValid() const
{
    return m_index >= 0 && m_index < GetRegisteredCount();
}

const IslandTypeRecord& IslandType::GetRecord() const
{
    static const IslandTypeRecord defaultRecord;
    if (!IsValid())
        return defaultRecord;
    return GetRegistry().records[static_cast<size_t>(m_index)];
}

IslandType IslandType::Register(const StringT<char>& name)
{
    Registry& registry = GetRegistry();
    if (auto found = registry.indexByName.find(name); found != registry.indexByName.end())
        return IslandType(found->second);
    const int32_t index = static_cast<int32_t>(registry.records.size());
    registry.records.push_back(IslandTypeRecord { name });
    registry.indexByName.emplace(name, index);
    return IslandType(index);
}

void IslandType::RegisterOldName(const StringT<char>& oldName, const StringT<char>& name)
{
    GetRegistry().currentNameByOldName[oldName] = name;
}

int32_t IslandType::GetRegisteredCount()
{
    return static_cast<int32_t>(GetRegistry().records.size());
}

void IslandType::ClearRegistry()
{
    Registry& registry = GetRegistry();
    registry.records.clear();
    registry.indexByName.clear();
    registry.currentNameByOldName.clear();
}

}
