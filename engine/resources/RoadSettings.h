#pragma once

#include "engine/text/StringT.h"

#include <unordered_set>

namespace Kest {

// The process-wide registry of island settings (the visual themes such as
// "Forest" or "Snow") by name. This is the least form the level records need:
// it answers which setting a name stands for; the entries' folders, roads,
// footprints and atlases, and the reading of the "IslandSettings" document,
// come with the full registry. Main thread only.
class RoadSettings {
public:
    static RoadSettings& Instance();

    // The registered name when the registry has a setting of that name,
    // otherwise the default setting name; an empty name is looked up as "None".
    StringT<char> CanonicalName(StringViewT<char> name) const;
    // The canonical name of the built-in setting "Forest".
    StringT<char> FindForest() const { return CanonicalName("Forest"); }
    const StringT<char>& GetDefaultName() const { return m_defaultName; }
    // "None": the setting name where no setting applies.
    static const char* NoneName() { return "None"; }

    // Filling (the document reader, tests).
    void AddSetting(const StringT<char>& name) { m_names.insert(name); }
    void SetDefaultName(const StringT<char>& name) { m_defaultName = name; }
    // No settings, default name "None".
    void Clear();

private:
    std::unordered_set<StringT<char>> m_names;
    StringT<char> m_defaultName { NoneName() };
};

}
