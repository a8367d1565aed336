#pragma once

#include "engine/ui/UIAnimationsManager.h"
#include "game/app/GameComponent.h"

namespace Kest {

// The game's keyframed UI animations as a component of the game root: while
// it is registered with the process's game, layout animations find their
// keys in it.
class UIAnimationsComponent : public GameComponent {
    KEST_METAINFO(UIAnimationsComponent, GameComponent)
public:
    UIAnimationsComponent();
    ~UIAnimationsComponent() override;

    UIAnimationsManager& GetAnimations() { return m_animations; }
    const UIAnimationsManager& GetAnimations() const { return m_animations; }

private:
    UIAnimationsManager m_animations;
};

}
