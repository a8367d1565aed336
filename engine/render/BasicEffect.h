#pragma once

#include "engine/render/Effect.h"

namespace Kest {

// The common base of the model effects.
class BasicEffect : public Effect {
public:
    BasicEffect() = default;
    explicit BasicEffect(RenderTechniqueFactory* factory) : Effect(factory) {}
    ~BasicEffect() override = default;
};

}
