#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// Whether the player has entered a level or a group of levels; goals clear
// these and the level loader sets them.
struct VisitEvent {
    // Compared byte for byte, with case.
    StringT<char> name;
    bool visited { false };
};

}
