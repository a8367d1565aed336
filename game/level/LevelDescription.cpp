#include "game/level/LevelDescription.h"

namespace Kest {

// The order is the index the event-island code uses for its actions.
const char* const LevelDescription::EventActionNames[EventActionCount] = {
    "host", "help", "elixir", "3points", "12points", "4points", "5points", "reset",
};

}
