#pragma once

#include <cstdint>

namespace Kest {

class JsonObjectCollection;

// Remembers across saves that the feeder building of the action must be
// switched on, and switches it on once the current level has one: the
// request may come while the player is elsewhere.
class TapiFeederActivator {
public:
    // The type key under which the registry and the level know the feeder building.
    static constexpr uint32_t FeederTypeKey = 0x46623D1E;

    // Reads "needActivate" of the member "TapiFeederActivator" (false when
    // either is missing) and returns it.
    bool Load(const JsonObjectCollection* save);
    // Writes the member only while activation is still needed.
    void Save(JsonObjectCollection* save) const;
    // Notes the need when the island buildings registry knows the feeder on
    // the island type "1".
    void Request();
    // Switches on the first feeder building of the current level, if there
    // is a level and a feeder on it; the need then ends.
    void Apply();

    bool NeedsActivation() const { return m_needActivate; }

private:
    bool m_needActivate { false };
};

}
