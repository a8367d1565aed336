#pragma once

#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Kest {

// What the registry knows of one island type; the name comes first.
struct IslandTypeRecord {
    StringT<char> name;
};

// An island type: a 32-bit index into the registered island-type table,
// index 0 being the first registered type. Passed by value.
//
// The registry is the least one the level records need: the start-up step
// that loads the island types registers them here.
class IslandType {
public:
    // What names the registry does not know resolve to.
    static constexpr int32_t InvalidIndex = -1;

    IslandType() = default;
    explicit IslandType(int32_t index) : m_index(index) { }
    // The name is first mapped through the table of old island names, then
    // looked up by exact text. An unregistered name gives the invalid type
    // and, unless it is empty or "Unknown", logs "Undefined island: %s".
    explicit IslandType(StringViewT<char> name);
    explicit IslandType(const char* name) : IslandType(StringViewT<char>(name)) { }
    explicit IslandType(const StringT<char>& name) : IslandType(StringViewT<char>(name)) { }

    static IslandType Invalid() { return IslandType(InvalidIndex); }
    // The same lookup without the log line, for code that only asks whether
    // a type exists.
    static IslandType FindQuietly(StringViewT<char> name);

    int32_t GetIndex() const { return m_index; }
    bool IsValid() const;
    // The registry record of the type; a static default record (empty name)
    // for an index outside the table.
    const IslandTypeRecord& GetRecord() const;
    const StringT<char>& GetName() const { return GetRecord().name; }

    bool operator==(const IslandType& other) const { return m_index == other.m_index; }
    bool operator!=(const IslandType& other) const { return m_index != other.m_index; }

    // Registry. Register appends a type (or returns the one of that name);
    // RegisterOldName makes an old spelling resolve to a current name.
    static IslandType Register(const StringT<char>& name);
    static void RegisterOldName(const StringT<char>& oldName, const StringT<char>& name);
    static int32_t GetRegisteredCount();
    // Forgets every type and old name (reloading, tests).
    static void ClearRegistry();

private:
    int32_t m_index { 0 };
};

}

template <>
struct std::hash<Kest::IslandType> {
    size_t operator()(const Kest::IslandType& type) const noexcept { return std::hash<int32_t>()(type.GetIndex()); }
};
