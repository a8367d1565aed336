#pragma once

#include "engine/render/Forward.h"

namespace Kest {

// A way of drawing with its own parameters, applied by whoever draws the
// geometry right before the draw. Effects make their techniques through the
// technique factory, which they find among the engine services when they
// are made.
class Effect {
public:
    // Finds the technique factory among the engine services.
    Effect();
    // With a factory of the caller's choice (null: none).
    explicit Effect(RenderTechniqueFactory* factory);
    virtual ~Effect();

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    virtual void Apply(RenderDevice* device) = 0;

    // Null when no technique factory was registered.
    RenderTechniqueFactory* GetTechniqueFactory() const { return m_factory; }

protected:
    RenderTechniqueFactory* m_factory { nullptr };
};

}
