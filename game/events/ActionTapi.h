#pragma once

#include "game/events/TapiFeederActivator.h"

namespace Kest {

class JsonObjectCollection;

// The limited-time action whose feeder building the player gets switched on.
// So far it holds what concerns the feeder: the activation record, kept with
// the action's own state, and the two moments that drive it.
class ActionTapi {
public:
    void Load(const JsonObjectCollection* save) { m_feederActivator.Load(save); }
    void Save(JsonObjectCollection* save) const { m_feederActivator.Save(save); }

    // The action asks for its feeder: noted, and applied at once when the
    // level allows.
    void OnFeederRequested();
    // A level was shown: a pending request is applied if the feeder is there.
    void OnLevelShown();

    // Whether the current level's feeder building is switched on.
    bool IsFeederActivated() const;

    const TapiFeederActivator& GetFeederActivator() const { return m_feederActivator; }

private:
    TapiFeederActivator m_feederActivator;
};

}
