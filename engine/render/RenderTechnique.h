#pragma once

#include "engine/render/Forward.h"

namespace Kest {

// A prepared way of drawing: one or more render states and the knowledge of
// how to turn a small parameter record (textures, colours, factors) into
// texture bindings and uniform values. Made by the technique factory;
// whoever made it owns it and deletes it through this base.
class RenderTechnique {
public:
    virtual ~RenderTechnique() = default;

    // Makes the technique's render state current and sets its textures and
    // uniforms for the next draw; params points at the technique's own
    // parameter record (TechniqueParams.h), whose first field is its size.
    virtual void Apply(RenderDevice* device, const void* params) = 0;
};

}
