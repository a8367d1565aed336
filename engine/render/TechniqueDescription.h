#pragma once

#include "engine/render/RenderStateDescription.h"

#include <cstdint>

namespace Kest {

// What the technique factory builds a technique's render state from. Callers
// that do not set a field leave it zero.
struct TechniqueDescription {
    uint8_t depthTest { 0 };            // non-zero: depth test on (less-or-equal), else always passes
    uint8_t depthWrite { 0 };           // non-zero: depth buffer writes
    uint32_t blend { 0 };               // blend state word; 0 = blending off
    uint32_t cullMode { 0 };            // 0 none, 1 cull clockwise, 2 cull counter-clockwise triangles
    uint32_t normalizedTexcoords { 0 }; // 0 = texture coordinates arrive in texels
    uint32_t kind { 0 };                // overlay techniques: the overlay operation, 1 to 7;
                                        // skinned techniques: the colour operation
    uint8_t colorUniforms { 0 };        // skinned techniques only

    // The render state of the description: its blend, depth and cull, the
    // stencil test off, no program yet and the standard vertex layout.
    RenderStateDescription ToRenderStateDescription() const;
};

}
