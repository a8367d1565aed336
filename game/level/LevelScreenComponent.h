#pragma once

#include "engine/core/Object.h"

namespace Kest {

// A part attached to a level screen and found on it by its type record
// (LevelScreenBase::FindComponent).
class LevelScreenComponent : public Object {
    KEST_METAINFO(LevelScreenComponent, Object)
public:
    LevelScreenComponent() = default;
    ~LevelScreenComponent() override = default;
};

}
