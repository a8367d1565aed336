#pragma once

#include "engine/core/Object.h"

namespace Kest {

// A game-wide service owned by the game root and found by its type record
// (Game::FindComponent). Each component class declares its own record, so a
// lookup by a base record finds derived components too.
class GameComponent : public Object {
    KEST_METAINFO(GameComponent, Object)
public:
    GameComponent() = default;
    ~GameComponent() override = default;
};

}
